#pragma once
// The help file's topics, found in its Markdown text (Qt-free; Qt renders each topic).
//
// The help file is Markdown (CommonMark with GitHub's tables), UTF-8:
//
//   - A level-1 heading ("# Title") starts a topic; the first topic is the contents. What
//     stands before it is the file's own notes and is never shown.
//   - Every heading, of a topic or of a section inside one, has an id made from its text as
//     GitHub makes it: letters and digits in lower case, "-" and "_" kept, each blank a "-",
//     everything else left out; a second heading of the same text gets "-1", a third "-2".
//   - A link to a topic or a section is "[shown text](#id)", so the file reads the same in any
//     Markdown viewer.
//   - A line "<!-- context: 19 -->" in a topic gives it that help context number; a viewer
//     does not show it.
//
// Headings are the ATX kind ("#" to "######" at the start of a line, at most three blanks
// before them); lines inside fenced code blocks are not headings.

#include <string>
#include <string_view>
#include <vector>

struct THelpHeading {
  std::string id;
  std::string title;  // its text, without the inline marks "`" and "*"
  int level = 1;
};

struct THelpTopic {
  std::string markdown;                // from its heading up to the next topic
  std::vector<THelpHeading> headings;  // its own first, then its sections in order
  int context = -1;                    // -1: none
  const std::string& id() const { return headings.front().id; }
  const std::string& title() const { return headings.front().title; }
};

struct THelpIndex {
  std::vector<THelpTopic> topics;  // in file order; the first is the contents

  // The topic that holds the heading Id (a topic's or a section's); null when none does.
  const THelpTopic* TopicOf(std::string_view id) const;
  // The first topic of that context number; null when none has it.
  const THelpTopic* FindContext(int context) const;
};

// The id GitHub gives a heading of that text.
std::string HeadingId(std::string_view title);

// The topics of a help file's text.
THelpIndex IndexHelp(std::string_view markdown);
