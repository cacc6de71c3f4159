// The loaders of the core tables: texts, sounds, platforms, notices and the constants record.
#include "config/Consts.h"
#include "config/TableLoad.h"
#include "config/TableLoaders.h"
#include "config/TextTables.h"

namespace cfg {

namespace {

void AddConsts(LoaderMap& loaders) {
  if (!loaders.emplace(Consts::Path, [](const Bytes& bytes) { Consts::Load(bytes); }).second) {
    throw TableError(std::string("duplicate table file : ") + Consts::Path);
  }
  TableInfo info;
  info.path = Consts::Path;
  info.className = "Consts";
  info.rows = false;
  info.schema = [] { return Consts::GetSchema(); };
  info.load = [](const Bytes& bytes) { Consts::Load(bytes); };
  info.rowCount = [] { return Consts::Loaded() ? 1L : -1L; };
  info.reset = [] { Consts::Reset(); };
  TableCatalog::Instance().Add(std::move(info));
}

}  // namespace

// Each table of this group is compiled here, once (its header declares it extern).
template struct Table<Strings>;
template struct Table<AudioCfg>;
template struct Table<AudioTypeCfg>;
template struct Table<PlayListCfg>;
template struct Table<ReverbPreset>;
template struct Table<TerrainSurfaceCfg>;
template struct Table<PlatformLoginCfg>;
template struct Table<ChannelCfg, std::string>;
template struct Table<ChannelDownCfg, std::string>;
template struct Table<NotificationCfg>;
template struct Table<TipsCfg>;
template struct Table<NoticeCfg>;
template struct Table<NoticeKongfuSoulCfg>;
template struct Table<NoticeBaoyuCfg>;
template struct Table<NoticeEquipmentCfg>;
template struct Table<NoticeLingshiCfg>;
template struct Table<NoticeLudingCfg>;
template struct Table<NoticeRankCfg>;
template struct Table<NoticeShenZhuangCfg>;
template struct Table<NoticeWuxueCfg>;

void RegisterCoreTables(LoaderMap& loaders) {
  AddLoader<NoticeRankCfg>(loaders);
  AddLoader<NoticeCfg>(loaders);
  AddLoader<ChannelCfg>(loaders);
  AddLoader<Strings>(loaders);
  AddLoader<ChannelDownCfg>(loaders);
  AddLoader<TerrainSurfaceCfg>(loaders);
  AddLoader<NoticeShenZhuangCfg>(loaders);
  AddLoader<AudioTypeCfg>(loaders);
  AddLoader<TipsCfg>(loaders);
  AddLoader<PlayListCfg>(loaders);
  AddLoader<NoticeLudingCfg>(loaders);
  AddLoader<NoticeKongfuSoulCfg>(loaders);
  AddLoader<NoticeWuxueCfg>(loaders);
  AddLoader<NoticeLingshiCfg>(loaders);
  AddLoader<ReverbPreset>(loaders);
  AddLoader<PlatformLoginCfg>(loaders);
  AddLoader<NotificationCfg>(loaders);
  AddLoader<NoticeEquipmentCfg>(loaders);
  AddLoader<NoticeBaoyuCfg>(loaders);
  AddLoader<AudioCfg>(loaders);
  AddConsts(loaders);
}

}  // namespace cfg
