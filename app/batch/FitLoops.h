#pragma once
// The two fitting loops of the batch modes, free of windows: the title fit lowers a title
// field's size one point at a time while its widest line is wider than the page, the page fit
// lowers the word bank's size while the puzzle takes two pages or more. Neither goes below 9
// points, and a size already at 9 or less is never changed.
#include <QString>

#include <functional>

namespace FitLoops {

constexpr int kSmallestSize = 9;

// The width in points of the text's widest line at that whole size.
using TextWidthAt = std::function<double(int size)>;
// Called after every step with the new size: apply it and log it.
using SizeStep = std::function<void(int size)>;

// The size the title ends at, starting from size (the field's size as a whole number).
int FitTitle(int size, double limit, const TextWidthAt& width, const SizeStep& step);

// The page count at the word bank's current size, after the page has been laid out again.
using PageCount = std::function<int()>;
// Lowers the word-bank size while the page count is 2 or more; step applies the size and lays
// the page out again before the next count. The size it ends at.
int FitPage(int size, const PageCount& pages, const SizeStep& step);

}  // namespace FitLoops
