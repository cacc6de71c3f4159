#pragma once
// The knockout tournaments' bracket replies share one shape: counterlist1 to counterlist8 (the
// pairings of the asked stage, 1 up to half the stage) and fifteen bet maps, one per pairing of
// each stage, named betleaderid2sets + stage + pairing (the final's has no pairing number).
// PairingOf and BetsOf find them by number in any reply of that shape, const or not; a number
// outside the stage gives null.

namespace Net {

template <class R>
auto* PairingOf(R& r, int k) {
  using P = decltype(&r.counterlist1);
  P lists[] = {&r.counterlist1, &r.counterlist2, &r.counterlist3, &r.counterlist4,
               &r.counterlist5, &r.counterlist6, &r.counterlist7, &r.counterlist8};
  return k >= 1 && k <= 8 ? lists[k - 1] : P{nullptr};
}

template <class R>
auto* BetsOf(R& r, int stage, int k) {
  using P = decltype(&r.betleaderid2sets2);
  if (k < 1 || k > stage / 2) return P{nullptr};
  switch (stage) {
    case 16: {
      P maps[] = {&r.betleaderid2sets161, &r.betleaderid2sets162, &r.betleaderid2sets163,
                  &r.betleaderid2sets164, &r.betleaderid2sets165, &r.betleaderid2sets166,
                  &r.betleaderid2sets167, &r.betleaderid2sets168};
      return maps[k - 1];
    }
    case 8: {
      P maps[] = {&r.betleaderid2sets81, &r.betleaderid2sets82, &r.betleaderid2sets83,
                  &r.betleaderid2sets84};
      return maps[k - 1];
    }
    case 4:
      return k == 1 ? &r.betleaderid2sets41 : &r.betleaderid2sets42;
    case 2:
      return &r.betleaderid2sets2;
    default:
      return P{nullptr};
  }
}

}  // namespace Net
