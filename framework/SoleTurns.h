#pragma once
// Turns for one framework thread alone, while the caller waits for it.
class CooperativeThread;

namespace Threads {

// While one exists, the scheduler gives turns to its thread alone; the other threads wait, as
// they would while the program did its work without turns. One made later holds until it goes.
class SoleTurns {
 public:
  explicit SoleTurns(CooperativeThread& thread);
  ~SoleTurns();
  SoleTurns(const SoleTurns&) = delete;
  SoleTurns& operator=(const SoleTurns&) = delete;

 private:
  CooperativeThread* mPrevious;
};

}  // namespace Threads
