// Code sets of the text, sound, platform and notice tables and of the account services: sound
// classes, play-list orders, login platforms, notification kinds, speech priorities and the
// request kinds of the account web service.
// Each set is a struct of named int32 constants plus its `members` (EnumInfo.h).
#pragma once

#include <cstdint>

#include "config/EnumInfo.h"

namespace cfg {

// Gives names to integer codes that table rows carry as plain int32_t. Each set is a struct used
// as a scope, not an enum type, so a code goes into a row field without a cast, but the compiler
// also accepts a code from the wrong set. The members array repeats the constants as pairs of name
// and value, which makes them available as data at run time. It is written out by hand, so a new
// code needs an entry in both places.
struct AudioType {
  // The prefixes form unbroken runs: Major 0 to 2, Minor 3 to 8, Sole 9 to 14, then Other. Rows
  // store these numbers (AudioCfg::type, AudioTypeCfg::audioType), so a code inserted at 3 would
  // make existing rows with 3 mean the new class instead of MinorMusic.
  static constexpr int32_t MajorDialog = 0, MajorTTS = 1, MajorUI = 2, MinorMusic = 3,
                           MinorAmbience = 4, MinorDialog = 5, MinorFootstep = 6, MinorFX3D = 7,
                           MinorFX2D = 8, SoleTTS = 9, SoleUI = 10, SoleCG = 11, SoleSkill = 12,
                           SoleFX3D = 13, SoleFootstep = 14, Other = 15;
  // Position and value agree in this set, as members[9] is SoleTTS with value 9. Env shows that
  // this is not a general rule.
  static constexpr EnumMember members[] = {{"MajorDialog", MajorDialog},
                                           {"MajorTTS", MajorTTS},
                                           {"MajorUI", MajorUI},
                                           {"MinorMusic", MinorMusic},
                                           {"MinorAmbience", MinorAmbience},
                                           {"MinorDialog", MinorDialog},
                                           {"MinorFootstep", MinorFootstep},
                                           {"MinorFX3D", MinorFX3D},
                                           {"MinorFX2D", MinorFX2D},
                                           {"SoleTTS", SoleTTS},
                                           {"SoleUI", SoleUI},
                                           {"SoleCG", SoleCG},
                                           {"SoleSkill", SoleSkill},
                                           {"SoleFX3D", SoleFX3D},
                                           {"SoleFootstep", SoleFootstep},
                                           {"Other", Other}};
};

struct Env {
  // Starts at 1, so a zero-initialized int32_t matches none of these codes.
  static constexpr int32_t login = 1, share = 2, shareCount = 3, accountId = 4, order = 5,
                           sendMailCode = 6, mailCodeLogin = 7, accountLogin = 8,
                           permitRebinding = 9, xsollaPayOrder = 10, permitXsollaPayOrder = 11;
  // Here the position is the value minus one: members[0] is login with 1 and members[10] is
  // permitXsollaPayOrder with 11. Search by value instead of indexing with the code.
  static constexpr EnumMember members[] = {{"login", login},
                                           {"share", share},
                                           {"shareCount", shareCount},
                                           {"accountId", accountId},
                                           {"order", order},
                                           {"sendMailCode", sendMailCode},
                                           {"mailCodeLogin", mailCodeLogin},
                                           {"accountLogin", accountLogin},
                                           {"permitRebinding", permitRebinding},
                                           {"xsollaPayOrder", xsollaPayOrder},
                                           {"permitXsollaPayOrder", permitXsollaPayOrder}};
};

struct NotificationIntervalType {
  // Day is 0, which is also the default of NotificationCfg::interval.
  static constexpr int32_t Day = 0, Week = 1, Month = 2;
  static constexpr EnumMember members[] = {{"Day", Day}, {"Week", Week}, {"Month", Month}};
};

struct NotificationType {
  // There is no code for "none": a NotificationCfg row left at its default type 0 counts as
  // JUNLIANG.
  static constexpr int32_t JUNLIANG = 0, JUNTUANZHAN = 1, KUANGCANG = 2, SHIJI = 3, TANSUI = 4,
                           OTHER = 5;
  static constexpr EnumMember members[] = {{"JUNLIANG", JUNLIANG},   {"JUNTUANZHAN", JUNTUANZHAN},
                                           {"KUANGCANG", KUANGCANG}, {"SHIJI", SHIJI},
                                           {"TANSUI", TANSUI},       {"OTHER", OTHER}};
};

struct Platform {
  // None has to keep 0, so that the default of PlatformLoginCfg::platformType does not name a real
  // platform.
  static constexpr int32_t None = 0, WeiXin = 1, Phone = 2, Permit = 3, IOS = 4, Google = 5,
                           Mail = 6;
  static constexpr EnumMember members[] = {
      {"None", None}, {"WeiXin", WeiXin}, {"Phone", Phone}, {"Permit", Permit},
      {"IOS", IOS},   {"Google", Google}, {"Mail", Mail}};
};

struct PlayType {
  // A PlayListCfg starts out as OneShot, since its playType defaults to 0.
  static constexpr int32_t OneShot = 0, OrderReset = 1, OrderUnReset = 2, ShuffleCanRepeat = 3,
                           ShuffleCannotRepeat = 4;
  static constexpr EnumMember members[] = {{"OneShot", OneShot},
                                           {"OrderReset", OrderReset},
                                           {"OrderUnReset", OrderUnReset},
                                           {"ShuffleCanRepeat", ShuffleCanRepeat},
                                           {"ShuffleCannotRepeat", ShuffleCannotRepeat}};
};

struct TTSPriority {
  // The values rise with the priority, so two of them can be compared as numbers: More (3) is
  // above Normal (2). A new level has to keep that order.
  static constexpr int32_t Least = 0, Less = 1, Normal = 2, More = 3, Most = 4;
  static constexpr EnumMember members[] = {
      {"Least", Least}, {"Less", Less}, {"Normal", Normal}, {"More", More}, {"Most", Most}};
};

}  // namespace cfg
