#pragma once
// A seam: the one place where the program reaches a platform service (dialogs, speech, the
// desktop, the system log, the keyboard), so that a test can put a stand-in in its place. A
// lower library reaches a service of the application the same way: the application installs
// its implementation as the stand-in, and tests install theirs over it.
namespace Seam {

// Current<Service>() is the installed stand-in, or else the real service: RealService<Service>(),
// declared as a specialisation in the service's header and defined next to its implementation.
template <class Service>
Service& RealService();

template <class Service>
struct Installed {
  static inline Service* standIn = nullptr;
};

template <class Service>
Service& Current() {
  Service* standIn = Installed<Service>::standIn;
  return standIn ? *standIn : RealService<Service>();
}

// The installed stand-in, or nullptr: for a service that has no real side of its own.
template <class Service>
Service* Find() {
  return Installed<Service>::standIn;
}

// Puts a stand-in in place of the real service for the lifetime of this object. They nest: each
// one puts back the stand-in that was in place before it.
template <class Service>
class StandIn {
 public:
  explicit StandIn(Service& standIn) : mPrevious(Installed<Service>::standIn) {
    Installed<Service>::standIn = &standIn;
  }
  ~StandIn() { Installed<Service>::standIn = mPrevious; }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

 private:
  Service* mPrevious;
};

}  // namespace Seam
