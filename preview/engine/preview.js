// The preview's own script. It runs in a script world of its own, so the page's scripts neither
// see nor call it: it reports a click with the line of the element clicked, brings the element
// of a line into view, and tells when the page has been drawn.
(function () {
  'use strict';
  const mark = 'data-zendrel-line';
  let bridge = null;

  function lineOf(element) {
    const marked = element && element.closest ? element.closest('[' + mark + ']') : null;
    return marked ? parseInt(marked.getAttribute(mark), 10) : -1;
  }

  // The element drawn whose tag starts last on the line or before it.
  function elementAt(line) {
    let found = null;
    let foundLine = -1;
    for (const e of document.querySelectorAll('[' + mark + ']')) {
      const l = parseInt(e.getAttribute(mark), 10);
      if (l > line || l < foundLine || e.getClientRects().length === 0) continue;
      found = e;
      foundLine = l;
    }
    return found;
  }

  // True when it scrolled.
  window.zendrelScrollToLine = function (line) {
    const e = elementAt(line);
    if (!e) return false;
    const r = e.getBoundingClientRect();
    if (r.bottom > 0 && r.top < window.innerHeight) return false;
    e.scrollIntoView({block: r.height > window.innerHeight ? 'start' : 'center'});
    return true;
  };

  const interactive = 'a[href], area, button, input, select, textarea, label, summary, ' +
      'audio, video, [contenteditable]:not([contenteditable="false"])';

  document.addEventListener('click', function (event) {
    if (!bridge || !event.isTrusted) return;
    const target = event.target;
    bridge.clicked(lineOf(target), !!(target.closest && target.closest(interactive)));
  }, true);

  // The place the page had before it was rendered again (set by the program), taken at once and
  // once more when its pictures have loaded and it has grown, unless the user has moved since.
  const keep = window.zendrelKeep;
  if (keep) {
    let moved = false;
    for (const type of ['wheel', 'keydown', 'mousedown', 'touchstart'])
      window.addEventListener(type, function () { moved = true; }, {once: true, passive: true});
    const again = function () {
      if (!moved) window.scrollTo(keep[0], keep[1]);
    };
    window.scrollTo(keep[0], keep[1]);
    if (document.readyState === 'complete')
      requestAnimationFrame(again);
    else
      window.addEventListener('load', function () { requestAnimationFrame(again); }, {once: true});
  }

  // Tells where the page stands, at most once a frame.
  let reporting = false;
  function report() {
    reporting = false;
    if (bridge) bridge.scrolled(window.scrollX, window.scrollY);
  }
  window.addEventListener('scroll', function () {
    if (reporting) return;
    reporting = true;
    requestAnimationFrame(report);
  }, {passive: true});

  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.bridge;
    report();
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { bridge.rendered(); });
    });
  });
})();
