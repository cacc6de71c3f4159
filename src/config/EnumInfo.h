// The shape of the integer code sets of the game data. Table files, messages and code all
// carry the plain numbers; each set is a struct of named int32 constants plus its members in
// declaration order (a walk over `members` follows that order, not the values). Names are kept
// exactly as the content uses them, misspellings and pinyin words included. The member NULL of
// four sets is spelled NULL_ here because NULL is a macro of the C library; its listed name
// stays "NULL".
//
// The sets are declared beside the table groups that hold them (RoleEnums.h beside
// RoleTables.h, ...); EnumCatalog.h lists them all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cfg {

struct EnumMember {
  const char* name;
  int32_t value;
};

struct EnumInfo {
  const char* name;
  const EnumMember* members;
  std::size_t count;
};

}  // namespace cfg
