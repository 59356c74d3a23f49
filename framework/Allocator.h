#pragma once
// How the program's allocator hands memory back. By default glibc raises its threshold for
// mapping a block apart to the size of the largest block freed so far: once the largest grid
// has been freed, the next grid-sized blocks come out of the heap, whose free space is seldom
// returned, and every later step of the program stays that much larger.

namespace Allocator {

// Fixed thresholds from now on: blocks of a megabyte and more are mapped apart and go back to
// the system when freed, and free space at the heap's end past 8 MB is returned.
void ReturnLargeBlocksToTheSystem();

// The allocator keeps small freed blocks aside and merges all it holds in one go when it next
// serves a larger request, wherever that is (a paint's first allocation): after work that freed
// a great many (a large document's parse or release) that one request took a sixth of a second.
// Served here, the merge takes what was freed since the last call only.
void MergeFreedBlocks();

}  // namespace Allocator
