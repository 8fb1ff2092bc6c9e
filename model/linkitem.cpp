#include "model/linkitem.h"

#include "resources/pictures.h"

std::array<TLinkItem*, 8> LinkGlyphs{};

TLinkItem::TLinkItem(const char* resourceName) : FBitmap(LoadBitmap(resourceName)) {}

TLinkItem::~TLinkItem() = default;

void CreateLinkGlyphs() {
  static constexpr const char* kNames[8] = {nullptr,    "L_HTM_OK", "L_MAIL",   "L_HTM_NA",
                                            "L_HTM_EX", "L_JPG_EX", "L_JPG_NA", "L_JPG_OK"};
  FreeLinkGlyphs();
  for (std::size_t k = 1; k < LinkGlyphs.size(); ++k) LinkGlyphs[k] = new TLinkItem(kNames[k]);
}

void FreeLinkGlyphs() {
  for (TLinkItem*& item : LinkGlyphs) {
    delete item;
    item = nullptr;
  }
}
