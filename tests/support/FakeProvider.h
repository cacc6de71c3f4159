#pragma once
// FakeProvider<P, F>: installs a fake F of provider interface P into the hub for the lifetime
// of the helper and puts back whatever answered before (a row's provider or the defaults).
//
//   struct Battle : hub::IBattle { bool in = false; bool InBattle() override { return in; } };
//   testsupport::FakeProvider<hub::IBattle, Battle> battle;
//   battle->in = true;
//
// One object that fakes several interfaces (or that the test holds already) is put in as it is:
//   testsupport::FakeProvider<hub::IPlot, Story> plot(testsupport::kUse, story);
//   testsupport::FakeProvider<hub::IGuide, Story> guide(testsupport::kUse, story);
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "hub/Hub.h"

namespace testsupport {

// The tag of the constructor that installs an existing fake object.
struct Use {};
inline constexpr Use kUse{};

template <class P, class F = P>
class FakeProvider {
 public:
  // A new F made of the arguments.
  template <class... Args>
  explicit FakeProvider(Args&&... args)
      : FakeProvider(kUse, std::make_shared<F>(std::forward<Args>(args)...)) {}
  // That very object.
  FakeProvider(Use, std::shared_ptr<F> fake) : fake_(std::move(fake)) {
    for (const hub::Hub::Entry& e : hub::Hub::Entries())
      if (e.name == P::kProvider) previousBy_ = e.installedBy;
    previous_ = hub::Hub::Provider<P>();
    // Installed as the row that answers it: the fake stands in for that row.
    hub::Hub::Install<P>(fake_, P::kAnsweredBy);
  }
  ~FakeProvider() {
    // Only while the fake still answers: after a reset of the hub (a test's tear-down) the
    // earlier provider must not come back.
    if (hub::Hub::Provider<P>() != fake_) return;
    hub::Hub::Install<P>(previous_, previousBy_.empty() ? P::kAnsweredBy : previousBy_.c_str());
  }
  FakeProvider(const FakeProvider&) = delete;
  FakeProvider& operator=(const FakeProvider&) = delete;

  F* operator->() { return fake_.get(); }
  F& operator*() { return *fake_; }

 private:
  std::shared_ptr<F> fake_;
  std::shared_ptr<P> previous_;
  std::string previousBy_;
};

}  // namespace testsupport
