#pragma once
// Line marks: the text sent to the browser engine carries, in each start tag, the line on which
// the tag starts, so that a rendered element tells its line and a line finds its element. The
// page's own text never carries them.

#include <string>
#include <string_view>

inline constexpr std::string_view kLineMark = "data-zendrel-line";

// Page with ' data-zendrel-line="N"' after the name of each start tag, N the tag's line counted
// from 0 as the editor pane counts them (CR LF, LF and a lone CR each end a line). Comments,
// declarations, end tags and what is text to the browser (the contents of SCRIPT, STYLE,
// TEXTAREA, TITLE, XMP, IFRAME, NOEMBED, NOFRAMES, NOSCRIPT and the rest after PLAINTEXT) are
// left as they are. One pass over the page.
std::string MarkLines(std::string_view page);
