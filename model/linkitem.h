#pragma once
// The link states and their pictures. LinkGlyphs is the program-wide table of the seven
// pictures, indexed by kind 1 to 7; link box entries refer to its items and never own them.

#include <QPixmap>
#include <array>

#include "platform/core/shortstr.h"

enum TLinkKind : int {
  lkLinkOk = 1,         // local file that exists
  lkMail = 2,           // "MAILTO:" address
  lkLinkMissing = 3,    // local file that does not exist
  lkLinkExternal = 4,   // "HTTP://" address
  lkImageExternal = 5,  // image at an outside address
  lkImageMissing = 6,   // image file that does not exist
  lkImageOk = 7,        // image file that exists
};

// The height of every link picture, used when measuring link box rows.
constexpr int kLinkGlyphHeight = 18;

// One picture of a link state, loaded from the bitmap resource of that name.
class TLinkItem {
 public:
  explicit TLinkItem(const char* resourceName);
  virtual ~TLinkItem();
  TLinkItem(const TLinkItem&) = delete;
  TLinkItem& operator=(const TLinkItem&) = delete;
  const QPixmap& Bitmap() const { return FBitmap; }

 private:
  QPixmap FBitmap;
};

// Index 0 is unused; 1..7 are null before CreateLinkGlyphs and after FreeLinkGlyphs.
extern std::array<TLinkItem*, 8> LinkGlyphs;

// Fills LinkGlyphs: 1 L_HTM_OK, 2 L_MAIL, 3 L_HTM_NA, 4 L_HTM_EX, 5 L_JPG_EX, 6 L_JPG_NA,
// 7 L_JPG_OK. A QGuiApplication must exist. Calling it again replaces the items.
void CreateLinkGlyphs();
void FreeLinkGlyphs();
