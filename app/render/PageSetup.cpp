/*
 * Paper size is not stored but summed from two margins and the printable size, so each setter here
 * rebalances the printable size to fit.
 */
#include "render/PageSetup.h"

#include "render/PrinterSetup.h"

PageSetup::PageSetup(const PrinterSetup* printerSetup) {
  if (!printerSetup) return;
  mPageLeft = printerSetup->PageLeft();
  mPageTop = printerSetup->PageTop();
  mWidth = printerSetup->Width();
  mHeight = printerSetup->Height();
  // LeftMargin() reads mPageLeft, so the origin must be stored first; paper 612 wide, 576
  // printable and 18 left leaves 18.
  mRightMargin = printerSetup->PageWidth() - printerSetup->Width() - LeftMargin();
  mBottomMargin = printerSetup->PageHeight() - printerSetup->Height() - TopMargin();
}

void PageSetup::Copy(const PageSetup& other) {
  mPageLeft = other.mPageLeft;
  mPageTop = other.mPageTop;
  mWidth = other.mWidth;
  mHeight = other.mHeight;
  mRightMargin = other.mRightMargin;
  mBottomMargin = other.mBottomMargin;
}

std::shared_ptr<PageSetup> PageSetup::Clone() const {
  auto clone = std::make_shared<PageSetup>();
  clone->Copy(*this);
  return clone;
}

void PageSetup::TopMargin(int value) {
  // Must run while TopMargin() still gives the old margin: going from 18 to 36 takes a height of
  // 756 to 738.
  mHeight += TopMargin() - value;
  mPageTop = -value;
}

void PageSetup::LeftMargin(int value) {
  mWidth += LeftMargin() - value;
  mPageLeft = -value;
}

void PageSetup::BottomMargin(int value) {
  mHeight += mBottomMargin - value;
  mBottomMargin = value;
}

void PageSetup::RightMargin(int value) {
  mWidth += mRightMargin - value;
  mRightMargin = value;
}

// With 18-point margins, a paper height of 842 gives 806 printable.
void PageSetup::PageHeight(int value) { mHeight = value - TopMargin() - BottomMargin(); }

void PageSetup::PageWidth(int value) { mWidth = value - LeftMargin() - RightMargin(); }
