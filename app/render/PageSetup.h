#pragma once
// The page geometry of one document, in whole points: the printable area as the printer setup
// gives it (the paper's corner relative to the printable area, and the printable size) plus the
// right and bottom margins. Margins can be changed without changing the paper. No value is
// checked: a margin wider than the paper leaves a printable size of zero or less.
#include <memory>

class PrinterSetup;

class PageSetup {
 public:
  // US Letter, 612 by 792 points, with 18-point margins on every side.
  PageSetup() = default;
  // The printer setup's paper origin and printable size as they are, and the right and bottom
  // margins that are left of its paper; the default values when there is no printer setup.
  explicit PageSetup(const PrinterSetup* printerSetup);

  // Copies the six fields of the other page setup.
  void Copy(const PageSetup& other);
  // A new page setup with this one's fields; the two are independent afterwards.
  std::shared_ptr<PageSetup> Clone() const;

  // The margins as positive distances. Setting one moves the boundary between margin and
  // printable area: the paper stays, the printable size changes the other way.
  int TopMargin() const { return -mPageTop; }
  void TopMargin(int value);
  int LeftMargin() const { return -mPageLeft; }
  void LeftMargin(int value);
  int BottomMargin() const { return mBottomMargin; }
  void BottomMargin(int value);
  int RightMargin() const { return mRightMargin; }
  void RightMargin(int value);
  // The paper. Setting it keeps the four margins and gives the change to the printable size.
  int PageHeight() const { return TopMargin() + mHeight + mBottomMargin; }
  void PageHeight(int value);
  int PageWidth() const { return LeftMargin() + mWidth + mRightMargin; }
  void PageWidth(int value);

  // The paper's left and top edges measured from the printable area's corner: the left and top
  // margins, negated.
  int mPageLeft = -18;
  int mPageTop = -18;
  // The printable area.
  int mWidth = 576;
  int mHeight = 756;
  int mRightMargin = 18;
  int mBottomMargin = 18;
};
