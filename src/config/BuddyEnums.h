// Code sets of the buddy tables: buddy qualities, body parts, home defence kinds and the
// fortune signs of the tavern.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Names the integer codes for buddy body parts, qualities, fortune signs and home defence kinds.
// As constants paired with a `members` array, they serve both direct comparison and walking by
// name. Numbering differs between the sets, so neither the meaning of 0 nor the position in
// `members` can be carried over from one set to another.
struct BuddyPartType {
  // None is 13 and not 0, so a zeroed part code reads as Head. The sided parts come first, and the
  // codes without a side (Arm, Hand, Leg, Foot) follow None as 14 to 17.
  static constexpr int32_t Head = 0, LeftArm = 1, RightArm = 2, LeftHand = 3, RightHand = 4,
                           LeftLeg = 5, RightLeg = 6, LeftFoot = 7, RightFoot = 8, Private = 9,
                           Chest = 10, Belly = 11, Back = 12, None = 13, Arm = 14, Hand = 15,
                           Leg = 16, Foot = 17;
  static constexpr EnumMember members[] = {{"Head", Head},
                                           {"LeftArm", LeftArm},
                                           {"RightArm", RightArm},
                                           {"LeftHand", LeftHand},
                                           {"RightHand", RightHand},
                                           {"LeftLeg", LeftLeg},
                                           {"RightLeg", RightLeg},
                                           {"LeftFoot", LeftFoot},
                                           {"RightFoot", RightFoot},
                                           {"Private", Private},
                                           {"Chest", Chest},
                                           {"Belly", Belly},
                                           {"Back", Back},
                                           {"None", None},
                                           {"Arm", Arm},
                                           {"Hand", Hand},
                                           {"Leg", Leg},
                                           {"Foot", Foot}};
};

// Codes run from 5 down to 1 in listing order, so a position in `members` is not the code: jia
// sits at index 0 but has value 5. No member has the value 0, so a zeroed quality matches none of
// them.
struct BuddyQuality {
  static constexpr int32_t jia = 5, yi = 4, bing = 3, ding = 2, wu = 1;
  static constexpr EnumMember members[] = {
      {"jia", jia}, {"yi", yi}, {"bing", bing}, {"ding", ding}, {"wu", wu}};
};

// The codes run from daji at 0 to daxiong at 5, so a default 0 reads as daji.
struct Guaxiang {
  static constexpr int32_t daji = 0, ji = 1, xiaoji = 2, xiaoxiong = 3, xiong = 4, daxiong = 5;
  static constexpr EnumMember members[] = {{"daji", daji},     {"ji", ji},
                                           {"xiaoji", xiaoji}, {"xiaoxiong", xiaoxiong},
                                           {"xiong", xiong},   {"daxiong", daxiong}};
};

struct HomeDefendType {
  static constexpr int32_t Fire = 0, Ice = 1, Wood = 2;
  static constexpr EnumMember members[] = {{"Fire", Fire}, {"Ice", Ice}, {"Wood", Wood}};
};

}  // namespace cfg
