// GmModule: the game-master commands of the sample world (gm.msg), typed into the client's GM
// console, which sends every line it does not handle itself as CGMCommand and awaits nothing.
//   CGMCommand  for a game-master account (GameServerOptions::gmUsers, whose role's login says
//               so) with a role logged in, one command: its first word, in any case, and its
//               numbers in decimal, separated by spaces:
//                 level N          the role's level set to N, its experience 0 (GameCore::SetLevel:
//                                  SUpdateRoleLevelExp, and for a rise what the new level opens
//                                  and grants)
//                 exp N            N experience, with the level-ups it gives (GameCore::GiveExp)
//                 copper N, silver N, gold N, diamond N
//                                  N of that money added to the role's purse (GameCore::GiveMoney:
//                                  its SUpdate message)
//                 item ID [N]      N (default 1) of the item put into the bag (GameCore::GiveItems:
//                                  SItemChanged, from which the console says what was given);
//                                  its log line names the count and the item
//                 function ID      the game function opened whatever the level
//                                  (GameCore::OpenFunction: SOpenFunction)
//               Every command is logged with what it did. A command of any other account, one
//               without a role, an unknown word, a missing or malformed number, or one the keeper
//               refuses, is logged and changes nothing; the player hears the refusal and why
//               (kRefused and the reason, as a spoken notice: SNoticeTTS, which waits for the
//               line being said), the words it quotes without their control and direction
//               characters. A command done is told by what it changed, and the player hears what
//               it did (kDone and what, as a notice likewise: "GM命令已执行：获得100000银两");
//               an item command's gift is said by the console itself, from the bag's
//               SItemChanged, with the item's name.
//               What a command changes (a level and what the level opens) reaches the disk as one
//               write (GameCore::OneWrite).
// It keeps no section of the stored role: what a command changes is the keepers'.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "common/game_server/SafeText.h"
#include "config/TaskTables.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "net/GmMsg.h"

namespace tools {

namespace {

// The words of a line, split at every space (empty words left out).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A whole decimal number; none for anything else.
std::optional<std::int64_t> Number(const std::string& word) {
  std::int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

// What a refused command's notice begins with; the reason follows, as logged.
constexpr const char* kRefused = "GM命令被拒绝：";
// What a done command's notice begins with; what it did follows, in the game's words.
constexpr const char* kDone = "GM命令已执行：";

class GmModule final : public FeatureModule {
 public:
  GmModule() : FeatureModule("GmModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(gm::msg::Register);
    core.Speaks(notice::msg::Register);
    core.On<gm::msg::CGMCommand>(
        [this](GameConnection& c, const gm::msg::CGMCommand& m) { Command(c, m.cmd); });
    // The functions' names, for what a function command opened (optional: a world without
    // the table hears the function's id).
    const std::filesystem::path functions = TablesDir() / "FunctionCfg.json";
    if (std::filesystem::exists(functions))
      for (const auto& [id, row] :
           content::ReadTable<cfg::FunctionCfg>(functions, "GmModule.Load", ContentLog()))
        functionNames_[id] = row.content;
  }

 private:
  // A command's step: true when it did something (*why may then say what), else false with
  // why it did nothing.
  using Step = std::function<bool(GameConnection&, GameRole&, const std::vector<std::int64_t>&,
                                  std::string*)>;
  // What a done command did, as the player hears it (empty: the client says it itself).
  using Told = std::function<std::string(const std::vector<std::int64_t>&)>;
  struct Verb {
    std::size_t minNumbers = 1;
    std::size_t maxNumbers = 1;
    Step step;
    Told told;
  };

  std::map<std::string, Verb> Verbs() {
    // The money by cfg::Currency code, named as the role's purse names it.
    auto money = [this](std::int32_t currency, const char* name) {
      return Verb{1, 1,
                  [this, currency](GameConnection& c, GameRole& role,
                                   const std::vector<std::int64_t>& n, std::string* why) {
                    return core_->GiveMoney(c, role, currency, n[0], why);
                  },
                  [name](const std::vector<std::int64_t>& n) {
                    return "获得" + std::to_string(n[0]) + name;
                  }};
    };
    return {
        {"level",
         {1, 1,
          [this](GameConnection& c, GameRole& role, const std::vector<std::int64_t>& n,
                 std::string* why) {
            if (n[0] < 1 || n[0] > INT32_MAX) {
              *why = "level " + std::to_string(n[0]);
              return false;
            }
            return core_->SetLevel(c, role, static_cast<std::int32_t>(n[0]), why);
          },
          [](const std::vector<std::int64_t>& n) {
            return "等级设为" + std::to_string(n[0]) + "级";
          }}},
        {"exp",
         {1, 1,
          [this](GameConnection& c, GameRole& role, const std::vector<std::int64_t>& n,
                 std::string* why) { return core_->GiveExp(c, role, n[0], why); },
          [](const std::vector<std::int64_t>& n) { return "获得经验" + std::to_string(n[0]); }}},
        {"copper", money(0, "铜钱")},
        {"silver", money(1, "银两")},
        {"gold", money(2, "金币")},
        {"diamond", money(4, "金叶子")},
        {"item",
         {1,
          2,
          [this](GameConnection& c, GameRole& role, const std::vector<std::int64_t>& n,
                 std::string* why) {
            const std::int64_t count = n.size() > 1 ? n[1] : 1;
            if (n[0] < 1 || n[0] > INT32_MAX || count < 1 || count > INT32_MAX) {
              *why = "item " + std::to_string(n[0]) + " x " + std::to_string(count);
              return false;
            }
            const auto id = static_cast<std::int32_t>(n[0]);
            if (!core_->GiveItems(c, role, {{id, static_cast<std::int32_t>(count)}}, why))
              return false;
            *why = std::to_string(count) + " of item " + std::to_string(id) + " given";
            return true;
          },
          {}}},
        {"function",
         {1, 1,
          [this](GameConnection& c, GameRole& role, const std::vector<std::int64_t>& n,
                 std::string* why) {
            if (n[0] < 1 || n[0] > INT32_MAX) {
              *why = "function " + std::to_string(n[0]);
              return false;
            }
            return core_->OpenFunction(c, role, static_cast<std::int32_t>(n[0]), why);
          },
          [this](const std::vector<std::int64_t>& n) {
            auto name = functionNames_.find(static_cast<std::int32_t>(n[0]));
            return "开启功能" + (name == functionNames_.end() || name->second.empty()
                                     ? std::to_string(n[0])
                                     : name->second);
          }}},
    };
  }

  void Command(GameConnection& c, const std::string& line) {
    const std::string head = Head(c, "Command");
    // The line of another account is not repeated: it may be anything a player typed.
    if (core_->ServerOptions().gmUsers.count(c.userId) == 0) {
      core_->Log(head + "user " + c.userId + " is no game-master account; the command is refused");
      Refuse(c, "this account is no game-master account");
      return;
    }
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(head + "no role logged in; the command is refused");
      Refuse(c, "no role logged in");
      return;
    }
    std::vector<std::string> words = Words(line);
    std::string why;
    if (words.empty()) {
      why = "an empty command";
    } else {
      for (char& ch : words[0])
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const std::map<std::string, Verb> verbs = Verbs();
      auto verb = verbs.find(words[0]);
      std::vector<std::int64_t> numbers;
      for (std::size_t i = 1; i < words.size() && why.empty(); ++i) {
        if (std::optional<std::int64_t> n = Number(words[i]))
          numbers.push_back(*n);
        else
          why = "\"" + words[i] + "\" is no number";
      }
      if (verb == verbs.end())
        why = "no command \"" + words[0] + "\"";
      else if (why.empty() && (numbers.size() < verb->second.minNumbers ||
                               numbers.size() > verb->second.maxNumbers))
        why = "\"" + words[0] + "\" takes " + std::to_string(verb->second.minNumbers) +
              (verb->second.maxNumbers > verb->second.minNumbers
                   ? " to " + std::to_string(verb->second.maxNumbers)
                   : std::string()) +
              " numbers";
      if (why.empty() && Run(c, *role, verb->second, numbers, &why)) {
        core_->Log(head + "\"" + line + "\" done for role " + std::to_string(role->roleId) +
                   (why.empty() ? std::string() : ": " + why));
        if (verb->second.told) Tell(c, kDone + verb->second.told(numbers));
        return;
      }
    }
    core_->Log(head + "\"" + line + "\" refused: " + why);
    Refuse(c, why);
  }

  // Runs the command's step; what it changes (a level, with the functions and skills the level
  // opens) is written as one.
  bool Run(GameConnection& c, GameRole& role, const Verb& verb,
           const std::vector<std::int64_t>& numbers, std::string* why) {
    GameCore::OneWrite write(*core_);
    return verb.step(c, role, numbers, why);
  }

  // Tells the player that the command was refused, and why: the words of the command it quotes
  // without the control and direction characters that a typed line may hold.
  void Refuse(GameConnection& c, const std::string& why) { Tell(c, kRefused + why); }

  void Tell(GameConnection& c, const std::string& what) {
    notice::msg::SNoticeTTS notice;
    notice.content = WithoutControls(what);
    core_->Send(c, notice);
  }

  std::map<std::int32_t, std::string> functionNames_;  // FunctionCfg: function -> its name
};

}  // namespace

std::unique_ptr<GameModule> MakeGmModule() {
  return std::make_unique<GmModule>();
}

}  // namespace tools
