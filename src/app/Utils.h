#pragma once
// Utils: the shared service class of the core runtime.
//
// Static services every feature calls: the delegate types, the utility queue (drained by the
// per-frame tick; fed from finaliser-like paths on any thread), routines run independently of
// any panel on the hidden persistent "utils" object (StartConroutine), the data helpers (paths,
// digest, text compression, number-list parsers, growth formulas, the shared random source,
// small generic operations), the scene, widget, geometry and device helpers, and the ready-made
// animation routines.
//
// Everything but the utility queue's posting runs on the main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
class Component;
}  // namespace engine

namespace cfg {
struct QuadraticCoef;
struct ExpCoefs;
}  // namespace cfg

namespace drop::msg {
struct DropDetailInfo;
struct DropInfo;
struct TotalDropInfo;
}  // namespace drop::msg

class Utils {
 public:
  // --- Delegates -------------------------------------------------------------------------
  using VoidDelegate = std::function<void()>;
  using BoolDelegate = std::function<void(bool)>;
  using IntDelegate = std::function<void(int)>;
  using LongDelegate = std::function<void(std::int64_t)>;
  using FloatDelegate = std::function<void(float)>;
  using StringDelegate = std::function<void(const std::string&)>;
  using ObjectDelegate = std::function<void(const std::any&)>;
  using ObjectArrayDelegate = std::function<void(const std::vector<std::any>&)>;
  using ReturnBoolDelegate = std::function<bool()>;

  // --- Utility queue and the utils object -------------------------------------------------
  // Records the persistent data directory and creates the hidden "utils" object that runs the
  // shared routines; from then on the utility queue drains.
  static void Init();
  static bool IsInited();
  // Appends func to the utility queue; callable from any thread.
  static void AddMainThreadFunc(VoidDelegate func);
  // Drains the utility queue (a no-op before Init and when the queue is empty).
  static void Update();
  static size_t QueuedCount();

  // --- Shared routines --------------------------------------------------------------------
  // Starts the routine on the utils object: its first step runs at once, the rest as its waits
  // say, whatever panels come and go. Returns a handle another routine can wait on.
  static engine::RoutineHandle StartConroutine(engine::Routine routine);
  // The same, under a name that StopConroutine can stop.
  static engine::RoutineHandle StartConroutine(const std::string& name, engine::Routine routine);
  // Stops the routines started under that name.
  static void StopConroutine(const std::string& name);
  // Starts DoWaitTrue(func) and returns its handle.
  static engine::RoutineHandle WaitTrue(ReturnBoolDelegate func);
  // Calls func once per step (the first time at once), waits one frame after each false
  // result, and ends at the first true one.
  static engine::Routine DoWaitTrue(ReturnBoolDelegate func);

  // --- Paths --------------------------------------------------------------------------------
  static const std::string& PersistentDataPath();
  // Set by Init from the engine's data folder; tests may set it directly.
  static void SetPersistentDataPath(std::string path);
  static std::string GetDataLocalFilePath(std::string_view relPath);
  // URL form of the data-directory path; on this desktop host the bare path.
  static std::string GetWWWDataLocalFilePath(std::string_view relPath);
  // Address of a packaged read-only asset: the package folder + "/" + relPath.
  static std::string GetWWWLocalFilePath(std::string_view relPath);
  static std::string GetIconImagePath(std::string_view name);

  // --- Digest and compression ----------------------------------------------------------------
  // MD5 of the input as 7-bit ASCII (other characters become "?"), 32 upper-case hex digits.
  static std::string Md5Sum(std::string_view input);
  // UTF-8 bytes -> one gzip stream -> standard Base64 on one line.
  static std::string CompressString(std::string_view input);
  // The reverse; throws std::invalid_argument for text that is not Base64 or not gzip data.
  static std::string DecompressString(std::string_view input);

  // --- Parsers --------------------------------------------------------------------------------
  // "k,v;k,v": pairs summed per key; no map for empty text. A piece with other than two parts
  // logs "GetArrayStringToDic items is error" and is skipped; a part that is not a 32-bit
  // integer throws std::invalid_argument / std::out_of_range.
  static std::optional<std::map<int, int>> GetArrayStringToDic(std::string_view str);
  // "1,2;3": one array per ";" piece, one slot per "," item (malformed items 0). No array for
  // empty text. An item outside 32 bits throws std::out_of_range.
  static std::optional<std::vector<std::vector<int>>> ParseArrayInt(std::string_view input);

  // --- Numbers --------------------------------------------------------------------------------
  static int GetQuadraticValue(const cfg::QuadraticCoef& coef, int v);
  static float GetQuadraticValueF(const cfg::QuadraticCoef& coef, int v);
  static double GetQuadraticValueLF(const cfg::QuadraticCoef& coef, int v);
  // Plain-number forms of the same formulas (coef2, coef1, coef0).
  static int GetQuadraticValue(float coef2, float coef1, float coef0, int v);
  static float GetQuadraticValueF(float coef2, float coef1, float coef0, int v);
  static double GetQuadraticValueLF(float coef2, float coef1, float coef0, int v);
  static int getExp(const cfg::ExpCoefs& expCeofs, int level, float scale);
  static int getExp(int func, float coef2, float coef1, float coef0, float extraCoef0,
                    float extraCoef1, int level, float scale);
  // From min up to but not including max; equal bounds give min; min > max throws
  // std::invalid_argument.
  static int Random(int min, int max);
  // Reseeds the shared generator (tests).
  static void SeedRandom(std::uint32_t seed);

  // --- Generic operations --------------------------------------------------------------------
  template <class T>
  static void Clamp(T& val, const T& min, const T& max) {
    if (val < min) val = min;
    if (max < val) val = max;
  }
  template <class T>
  static void Swap(T& a, T& b) {
    T t = std::move(a);
    a = std::move(b);
    b = std::move(t);
  }
  // n passes; each moves the item at a random index in [0, n - 2] to the end.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      int idx = Random(0, n - 1);
      T item = std::move(list[idx]);
      list.erase(list.begin() + idx);
      list.push_back(std::move(item));
    }
  }
  template <class T>
  static T Max(const T& a, const T& b) {
    return a < b ? b : a;
  }
  template <class T>
  static T Min(const T& a, const T& b) {
    return a < b ? a : b;
  }
  // A new map: dict1's entries merged with dict2's through valueMerger.
  template <class Map, class Merger>
  static Map MergeDictionaries(const Map& dict1, const Map* dict2, Merger valueMerger) {
    Map out = dict1;
    if (dict2 == nullptr) return out;
    for (const auto& [k, v] : *dict2) {
      auto it = out.find(k);
      if (it != out.end())
        it->second = valueMerger(it->second, v);
      else
        out.emplace(k, v);
    }
    return out;
  }

  // --- Geometry ----------------------------------------------------------------------------
  // Distance from the point to the infinite line; the foot of the perpendicular in vVertical.
  // A direction of length 0.00001 or less counts as zero (the foot is then vLinePoint).
  static float DistanceFromPointToLine(engine::Vector3 vPoint, engine::Vector3 vLinePoint,
                                       engine::Vector3 vLineDir, engine::Vector3& vVertical);
  static float DistanceFromPointToLine(engine::Vector2 vPoint, engine::Vector2 vLinePoint,
                                       engine::Vector2 vLineDir, engine::Vector2& vVertical);
  // The crossing point of two lines in the plane; false (and zero) for equal directions.
  static bool LineIntersect(engine::Vector2 vPoint1, engine::Vector2 vDir1, engine::Vector2 vPoint2,
                            engine::Vector2 vDir2, engine::Vector2& vIntersect);
  // Looks along forward (world up as up) when its squared length exceeds 0.001.
  static engine::Quaternion LookRotation(engine::Vector3 forward,
                                         engine::Quaternion defaultRotation);
  static engine::Matrix4x4 GetRotateYMatrix4X4(float degree);

  // --- Widgets and scene objects ----------------------------------------------------------
  static void SwapWidgetDepth(engine::SceneObject* go1, engine::SceneObject* go2);
  // Exchanges depths when top's depth is not greater than bottom's (equal depths stay equal).
  static void SortWidget(engine::SceneObject* top, engine::SceneObject* bottom);
  static void Flip(engine::SceneObject* go, bool keepXPositive, bool keepYPositive,
                   bool keepZPositive);
  static void NormalizeInWorld(engine::SceneObject* go);
  static void NormalizeInLocal(engine::SceneObject* go);
  static void DestroyChildren(engine::SceneObject* go);
  static void SetAllChildrenLayer(engine::SceneObject* go, int layer);
  static std::string GetRelativePath(const engine::SceneObject* parent,
                                     const engine::SceneObject* child);
  static void ToggleOn(const std::vector<engine::SceneObject*>& goes, int index);
  static void ToggleOff(const std::vector<engine::SceneObject*>& goes, int index);
  static void ActiveN(const std::vector<engine::SceneObject*>& goes, int n);
  // go's T, or a new one added to go.
  template <class T>
  static T* AddComponentIfNotExist(engine::SceneObject* go);
  template <class T>
  static void EnableComponent(engine::SceneObject* go, bool enabled);
  // A box collider of 10000 x 10000 x 0 centred at (0, 0, 5), unless go has one.
  static void AddModalCollider(engine::SceneObject* go);
  // Sets the label text on go (nothing when go carries no label).
  static void SetLabelText(engine::SceneObject* go, const std::string& text);

  // --- Colour and device --------------------------------------------------------------------
  // RRGGBB or RRGGBBAA; anything else is white.
  static engine::Color GetColor(std::string_view strColor);
  static bool IsLowEndProduct();
  static void PrintSystemInfo();
  // The host's Android id; empty text (and an error line) where there is none.
  static std::string GetAndroidId();

  // --- Animation routines (unstarted; start them on Utils or on a component) ---------------
  static engine::Routine CastSceneObject(engine::Handle<engine::SceneObject> go, float initScale,
                                         float initAlpha, float duration);
  static engine::Routine Vibration(engine::Handle<engine::SceneObject> go, float duration,
                                   float radiusX, float radiusY, float radiusZ);
  static engine::Routine ScalePingpong(engine::Handle<engine::SceneObject> go, int times,
                                       float once_duration, float minScale, float maxScale,
                                       float attenuation);
  static engine::Routine RotatePingpong(engine::Handle<engine::SceneObject> go, int times,
                                        float once_duration, float angle, float attenuation,
                                        engine::Vector3 forward);
  static engine::Routine Flicker(std::vector<engine::Handle<engine::SceneObject>> objects,
                                 float duration);
  static engine::Routine FlickSceneObject(std::vector<engine::Handle<engine::SceneObject>> objects,
                                          float duration);
  static engine::Routine FlickSceneObject(engine::Handle<engine::SceneObject> object,
                                          float duration);
  static engine::Routine ShowPopupWindow(engine::Handle<engine::SceneObject> go);
  static engine::Routine HidePopupWindow(engine::Handle<engine::SceneObject> go);
  static engine::Routine NumberChange(int current, int target, int times,
                                      engine::Handle<engine::SceneObject> label, float duration);
  static engine::Routine Cruise(engine::Handle<engine::SceneObject> go,
                                std::vector<engine::Vector3> listPos, float speed, bool lockDir);

  // Texts and spoken numbers ----------------------------------------------------------------
  // Every shown or spoken text is a strings-table id formatted with arguments; numbers inside
  // a spoken text are spelled in Chinese numerals (GetNumberTTSText) before they reach speech.
  // One argument of a text, kept in its ordinary text form (integers in decimal with a leading
  // "-", doubles in general format with up to 15 significant digits, texts as they are).
  class TextArg {
   public:
    TextArg(const char* s) : mText(s ? s : "") {}
    TextArg(std::string s) : mText(std::move(s)) {}
    TextArg(std::string_view s) : mText(s) {}
    TextArg(bool b) : mText(b ? "True" : "False") {}
    template <class T, class = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    TextArg(T v)
        : mText(std::to_string(v)), mKind(Kind::Integer), mInt(static_cast<std::int64_t>(v)) {}
    TextArg(double v);
    TextArg(float v) : TextArg(static_cast<double>(v)) {}
    const std::string& Text() const { return mText; }
    // The text with a format after the colon of a placeholder ("D3", "F2", "N0", "X"); a format
    // that does not apply to the value gives the ordinary text.
    std::string Formatted(std::string_view format) const;

   private:
    enum class Kind { Text, Integer, Double };
    std::string mText;
    Kind mKind = Kind::Text;
    std::int64_t mInt = 0;
    double mDouble = 0;
  };
  using TextArgs = std::vector<TextArg>;

  static constexpr int TXT_ONE_HUNDRED = 49;
  static constexpr int TTS_PERCENT = 59;
  static constexpr int TTS_WAN = 80;

  // The content of strings row id formatted with args; "" for an unknown id. A placeholder
  // beyond args or a malformed brace throws std::runtime_error("wrong args").
  static std::string GetString(int id, const TextArgs& args = {});
  // text formatted with args; a bad format throws std::invalid_argument.
  static std::string GetString(const std::string& text, const TextArgs& args);
  // The speech form of a table text: the same as GetString.
  static std::string GetTTSText(int id, const TextArgs& args = {});
  // The pinyin of strings row id formatted with args.
  static std::string GetPinyin(int id, const TextArgs& args = {});
  // A server name with its pinyin twin: the text itself (the pinyin is not used for speech).
  static std::string GetTTSText(const std::string& text, const std::string& pinyin);
  static std::string GetTTSText(const std::string& text, const std::string& pinyin,
                                const TextArgs& args);
  // Decimal digits with at most one point spelled for speech; plain reads digit by digit. Any
  // other character (a minus sign too: a negative number is not spoken) logs an error and gives
  // "".
  static std::string GetNumberTTSText(const std::string& number, bool plain = false);
  static std::string GetNumberTTSText(std::int64_t number, bool plain = false) {
    return GetNumberTTSText(std::to_string(number), plain);
  }
  // One four-digit group of GetNumberTTSText (origin is the whole integer, scale 1, 10^4, 10^8).
  static std::string get4NumberTTSText(std::int64_t number, std::int64_t origin, int scale);
  // p = 1 is 100 %: "25%" for display, text 59 + the spelled number for speech.
  static std::string GetPercent(double p, bool isTTS);
  // The spoken amount; from 100000 up in whole ten-thousands (text 80).
  static std::string GetCurrencyConvert(std::int64_t num);
  // Letters and digits for the speech engine: "A1" gives "@ayi1"; other characters dropped.
  static std::string GetEnNumTTSText(const std::string& text);
  // A run of digit syllables ("yi1er4") back to its value; other syllables ignored.
  static std::int32_t GetNumberPinYinToNumber(const std::string& NumberPinYin);
  // The default text of a double (general format, up to 15 significant digits).
  static std::string DoubleText(double v);

  // Times and dates ---------------------------------------------------------------------------
  // Durations and points in time as display text (numbers as digits) or speech text (every
  // number spelled). Stamps are Unix seconds in 64 bits; a stamp becomes local civil time with
  // the system's zone rules in force on its own date (localtime_r), so summer time and dates
  // after January 2038 come out right.
  static constexpr int TXT_YEAR = 53;
  static constexpr int TXT_MONTH = 54;
  static constexpr int TXT_DAY = 55;
  static constexpr int TXT_HOUR = 56;
  static constexpr int TXT_MINUTE = 57;
  static constexpr int TTS_CHENGGE_DAY = 81;
  static constexpr int TTS_HOUR_AND_MINUTE = 82;
  static constexpr int TTS_HOUR = 1560;
  static constexpr int TTS_MINUTE = 1561;
  static constexpr int TTS_SECOND = 1562;
  static constexpr int TTS_DAY = 1563;
  static constexpr std::int64_t SECONDS_OF_DAY = 86400;
  static constexpr std::int64_t SECONDS_OF_HOUR = 3600;
  static constexpr std::int64_t SECONDS_OF_MINUTE = 60;
  // Between a stamp the server shifted into its own zone (UTC+8) and the Unix time.
  static constexpr std::int64_t SERVER_TIME_ZONE_SECONDS = 28800;
  // 100-nanosecond ticks from 1 January of the year 1 to 1 January 1970.
  static constexpr std::int64_t TICKS_OF_1970 = 621355968000000000LL;

  // A civil date and time (no zone attached).
  struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60
    bool operator==(const DateTime&) const = default;
  };

  // Days, hours, minutes and seconds (texts 1563, 1560, 1561, 1562 joined with no separator).
  // Short: only the largest unit, truncated. Long: the largest unit and every non-zero one below.
  static std::string SecondToTime(std::int64_t second, bool isTTS, bool isShort);
  // Spoken: whole days (text 81) from one day up, else hours and minutes (text 82).
  static std::string GetTimeConvert(std::int64_t second);
  // The local civil time of a stamp.
  static DateTime StampToDateTime(std::int64_t timeStamp);
  // The device's local civil time now (from engine::Device::UtcNow, so tests can freeze it).
  static DateTime LocalNow();
  // A point in time. Display: "yyyy/M/d H:mm:ss". Speech: the date part (year digit by digit,
  // month and day when the year is not this year's; month and day; nothing when compareDay is
  // set and the stamp is today), then the hour and, unless it is 0, the minute.
  static std::string GetOneTime(std::int64_t utc10, bool isTTS, bool compareDay);
  // GetOneTime of a stamp in the server's zone (28800 seconds subtracted first).
  static std::string GetOneTimeWithTimeZone(std::int64_t utcWithTimeZone, bool isTTS,
                                            bool compareDay);
  // Month and day of a stamp.
  static std::string GetOneTimeMonthDay(std::int64_t utc10, bool isTTS);
  // Twelve digits "yyyyMMddHHmm" as a date and time; "date format error" when they do not
  // parse as a valid date.
  static std::string getOneDate(const std::string& yyyyMMddHHmm, bool isTTS);
  // "HH:mm:ss" of a number of milliseconds (hours of 100 and more keep all their digits).
  static std::string GetClockTime(std::int64_t milliseconds);
  // The same clock text of a number of seconds; below 1 it is "00:00:00".
  static std::string GetTimeString(std::int64_t iTimeInSecond);
  // "MM/dd HH:mm" of 1 January 1970 plus javaTime seconds, with no zone conversion.
  static std::string ConvertJavaTime(std::int64_t javaTime);
  // Ticks of 1 January 1970 plus the milliseconds.
  static std::int64_t GetTicksFromJavaTime(std::int64_t javaTimeInMilliseconds);
  // "yyyyMMddHHmm" read as local time, as Unix seconds; std::invalid_argument("Invalid date
  // format.") when it does not parse.
  static std::int64_t ConvertDateStringToTimestamp(const std::string& dateString);

  // Reward texts ------------------------------------------------------------------------------
  // One sentence per reward: a compact list for display, and for speech every number spelled
  // with the sound marker of the currency or thing after it ("#" + audio id + "#"). Pieces come
  // in a fixed order (doubled, the currencies and home resources, experience, buddy experience,
  // then the things sorted by DropDetailInfoComparer). A currency is closed by its marker and
  // "," in speech (a preview has neither, so its amounts follow one another) and by "," in
  // display, except the dream amounts; the home resources are never closed in speech; every
  // thing is closed by "," after its name, even an empty name or one whose marker ends with ",".
  // The last "," gives way to "。"; a reward that writes no piece at all has the empty text.
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_BUDDY = 77;
  static constexpr int TTS_KONGFUSOUL = 162;
  static constexpr int TTS_PLAYER_EXP = 1007;
  static constexpr int TTS_OVERFLOW = 1055;
  static constexpr int TTS_BUDDY_EXP = 1323;
  static constexpr int TTS_DROP_VIGOUR = 1513;
  static constexpr int TTS_DROP_MERIT = 1514;
  static constexpr int TTS_TIP_KE = 1516;
  static constexpr int TTS_DROP_COPPER = 1523;
  static constexpr int TTS_DROP_GOLD = 1524;
  static constexpr int TTS_DROP_SILVER = 1526;
  static constexpr int TTS_DROP_GLORY = 1527;
  static constexpr int TTS_DROP_HUODE = 1528;
  static constexpr int TTS_DROP_DOUBLE = 1529;
  static constexpr int TTS_TIP_WEI = 1535;
  static constexpr int TTS_LEAF = 1542;
  static constexpr int TTS_EXTRAGET_HUODE = 1545;
  static constexpr int TTS_FIRSTPASSGET_HUODE = 1546;
  static constexpr int TTS_DROP_BULLY = 1574;
  static constexpr int TTS_DROP_BROTHERHOOD = 1575;
  static constexpr int TTS_DROP_KIND = 1576;
  static constexpr int TTS_WOOD = 8276;
  static constexpr int TTS_VALUABLES = 8277;
  static constexpr int TTS_FOOD = 8278;
  static constexpr int TTS_AIR = 8279;
  static constexpr int TTS_DREAMPOINT = 10246;
  static constexpr int TTS_DREAMCOIN = 10247;
  static constexpr int TTS_DREAMEXP = 10283;
  static constexpr int TTS_MSG_ITEM = 10746;
  // Quality names: kongfu souls of quality 1..4, rooms of quality 0..3.
  static constexpr int TTS_KONGFUSOUL_QUALITY_FIRST = 6294;
  static constexpr int TTS_ROOM_QUALITY_FIRST = 7584;

  // The text of one reward; got opens it with text 1528, preview leaves out the sound markers.
  static std::string GetDropInfo(const drop::msg::DropInfo& dropInfo, bool isTts, bool got,
                                 bool preview);
  // The text of a reward made of parts: General, then Extra and FirstPass, each under its
  // heading whenever the part is there. The display form leaves out the home resources, and
  // so does the speech form in the FirstPass part.
  static std::string GetDropInfo(const drop::msg::TotalDropInfo& totalDropInfo, bool isTts,
                                 bool got, bool preview);
  // A new record from the drop-table row at that role level; none for an id below 1 or a
  // missing row. Possible drops are listed as if given.
  static std::shared_ptr<drop::msg::DropInfo> GetDropInfo(int dropMainCfgId, int level);
  // The text of that record ("" when there is none).
  static std::string GetDropInfo(int dropMainCfgId, int level, bool isTTS, bool got, bool preview);
  // The record of the row at the role's current level, home resources left at 0 and negative
  // amounts kept; none for a missing row.
  static std::shared_ptr<drop::msg::DropInfo> GetFixedDropInfo(int dropMainCfgId);
  // Nothing would be given. Home resources (wood, valuables, food, air) count as something.
  static bool IsDropInfoEmpty(const drop::msg::DropInfo& dropInfo);
  // The amounts and things summed over the parts give nothing; home resources do not count.
  static bool IsDropInfoEmpty(const drop::msg::TotalDropInfo& dropInfo);
  // The name of one thing in the form asked for; "" for a missing row or an unknown kind.
  static std::string GetDropDetailName(const drop::msg::DropDetailInfo& drop, bool isTts,
                                       bool preview);
  // An item carried by a message (text 10746: count and item name); "" when the id or the
  // count is below 1 or the item is unknown.
  static std::string GetMsgItemTxt(std::int32_t itemId, std::int32_t itemNum, bool isTts);
  template <class MsgItemInfo>
  static std::string GetMsgItemTxt(const MsgItemInfo& msgItemInfo, bool isTts) {
    return GetMsgItemTxt(msgItemInfo.item_id, msgItemInfo.item_num, isTts);
  }

  // Back to the initial state (tests): no utils object, empty utility queue, no data path.
  static void Reset();

 private:
  static void ResetUtilsObject();
};

// The order of things in a reward text: by drop type, then by id (a strict weak order; entries
// of equal type and id compare equal and keep their order, the reward texts sort stably).
class DropDetailInfoComparer {
 public:
  // Negative, 0 or positive.
  static int Compare(const drop::msg::DropDetailInfo& x, const drop::msg::DropDetailInfo& y);
  bool operator()(const drop::msg::DropDetailInfo& x, const drop::msg::DropDetailInfo& y) const {
    return Compare(x, y) < 0;
  }
};

// --- Template definitions ---------------------------------------------------------------------
#include "engine/SceneObject.h"

template <class T>
T* Utils::AddComponentIfNotExist(engine::SceneObject* go) {
  if (go == nullptr) return nullptr;
  return &go->GetOrAddComponent<T>();
}

template <class T>
void Utils::EnableComponent(engine::SceneObject* go, bool enabled) {
  if (go == nullptr) return;
  if (T* c = go->GetComponent<T>()) c->SetEnabled(enabled);
}
