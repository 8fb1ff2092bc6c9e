#pragma once
// Reading HTML the way the program needs it, without a parser: the texts between angle
// brackets, one attribute's value, the values of one attribute over a tag list, and the text of
// a simple element. Names are compared in upper case by the a-to-z rule.

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "text/ppchar.h"

// Clears Tags, then adds the page's tag texts in order (CR LF pairs removed first, so a tag
// over several lines is one text; comments "!--" left out).
void ExtractTags(const PPChar& page, TStringList& tags);

// The trimmed value of AttrName in TagText; empty when there is none. A name that begins with
// a double quote ("\"SRC") asks for the quoted value after " SRC"; otherwise the value runs from
// the next "=" to the next space, else to the next ">".
ShortString GetAttrValue(const ShortString& attrName, const ShortString& tagText);

// Adds to Results every non-empty value of AttrName in the tags that begin with TagName (every
// tag when TagName is empty), unless Results already holds it ignoring the case of a to z.
void CollectAttrValues(const ShortString& tagName, const ShortString& attrName,
                       const TStringList& tags, TStringList& results);

// The text between the first "<name>" and the first "</name>", CR LF pairs removed, trimmed,
// at most 254 characters; empty when either is missing or they are out of order.
ShortString GetElementText(const PPChar& page, const ShortString& elementName);
