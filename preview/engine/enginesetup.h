#pragma once
// What the browser engine needs once per process, before its first object: its command line,
// its sandbox and the preview's scheme; and the preview's profile and page settings.

class QObject;
class QWebEngineProfile;
class QWebEngineSettings;

// The engine's command line: no traffic of its own (no background networking, pings, component
// updates or UDP for WebRTC), no log on the terminal, drawing in software (the preview needs no
// graphics card, and none is needed on a machine that has none); Qt Quick draws in software
// too. The sandbox is left to the engine unless the process runs as root or the system allows
// no user namespaces, where it cannot work. Flags the user put in QTWEBENGINE_CHROMIUM_FLAGS
// stay, before the preview's own. Runs once; later calls do nothing.
void PrepareEngineProcess();

// A profile that keeps nothing on disk: no cookies or cache beyond memory, no spell checking.
QWebEngineProfile* MakePreviewProfile(QObject* parent);

// Scripts run; nothing a page does reaches beyond the page: no windows, clipboard, screen
// capture, plug-ins, hyperlink pings, DNS prefetching, drops that navigate, or focus taken
// from the editor when a page loads.
void ApplyPreviewSettings(QWebEngineSettings* settings);
