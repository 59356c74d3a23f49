#pragma once
// A table of records, one per slot, whose pages are made only when a slot is first written. The
// crossword pass keeps a record for every answer, direction and start cell of the grid, but looks
// only at the starts around the answers laid: on a large grid most pages are never made, and
// clearing the table costs the pages made rather than every slot.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <typename Record, size_t kPageBits = 12>
class PagedTable {
 public:
  static constexpr size_t kPageSize = size_t{1} << kPageBits;

  // Every slot of a table of `slotCount` back to Record{}; the pages already made are kept for
  // reuse. (Not `slots`: Qt defines that word away.)
  void Reset(size_t slotCount) {
    mPages.resize((slotCount + kPageSize - 1) >> kPageBits);
    for (std::unique_ptr<Record[]>& page : mPages)
      if (page) std::fill(page.get(), page.get() + kPageSize, Record{});
  }
  // The slot's record, nullptr while its page has never been written.
  Record* Find(size_t slot) {
    const std::unique_ptr<Record[]>& page = mPages[slot >> kPageBits];
    return page ? &page[slot & (kPageSize - 1)] : nullptr;
  }
  // The slot's record for writing, its page made (with every record Record{}) if need be.
  Record& At(size_t slot) {
    std::unique_ptr<Record[]>& page = mPages[slot >> kPageBits];
    if (!page) page = std::make_unique<Record[]>(kPageSize);
    return page[slot & (kPageSize - 1)];
  }

 private:
  std::vector<std::unique_ptr<Record[]>> mPages;
};
