#pragma once
// The services of the platform's multi-line edit control that the engine uses. The Qt editor
// pane implements it; tests can use a plain in-memory control. Text is the page's bytes and every
// offset is a byte offset (a CR LF counts two, a character of a UTF-8 page as many as its
// bytes).

#include <string>
#include <string_view>

#include "platform/core/types.h"

class IEditControl {
 public:
  virtual ~IEditControl() = default;
  virtual std::string GetText() const = 0;
  // Replaces the whole text; the caret goes to the start.
  virtual void SetText(std::string_view text) = 0;
  virtual Word GetTextLen() const = 0;
  virtual Word GetSelStart() const = 0;
  virtual Word GetSelLength() const = 0;
  // Collapses the selection to a caret at Pos.
  virtual void SetSelStart(Word pos) = 0;
  // Extends the selection from the current start.
  virtual void SetSelLength(Word len) = 0;
  virtual std::string GetSelText() const = 0;
  // Replaces the selection; the caret then stands after the inserted text.
  virtual void SetSelText(std::string_view text) = 0;
};
