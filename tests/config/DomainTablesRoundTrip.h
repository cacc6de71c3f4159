// Shared fixture of the round-trip tests of the domain tables: made-up rows are encoded from a
// table's layout, loaded through the registry's loader, written back from the loaded rows and
// read back field by field.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/TableJson.h"
#include "common/TableWriter.h"
#include "config/TableCatalog.h"
#include "config/TableLoaders.h"
#include "engine/Log.h"

namespace domain_test {

class DomainRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    cfg::LoaderMap loaders;
    cfg::RegisterDomainTables(loaders);
  }
  void TearDown() override {
    for (const auto* info : cfg::TableCatalog::Instance().All()) info->reset();
    engine::Log::SetMuted(false);
  }

  template <class T>
  static void Check() {
    const std::string path = T::Path;
    SCOPED_TRACE(path);
    const cfg::TableInfo* info = cfg::TableCatalog::Instance().Find(path);
    ASSERT_NE(info, nullptr) << "not registered";
    const auto source = tools::TableJson::SampleRows(*info, 3, 17u);
    const cfg::Bytes bytes = tools::TableJson::Encode(*info, source);
    info->load(bytes);
    ASSERT_EQ(info->rowCount(), 3);
    const cfg::Bytes rewritten = tools::TableWriter::WriteTable<T>();
    EXPECT_EQ(rewritten, bytes);
    EXPECT_EQ(tools::TableJson::Decode(*info, rewritten), source);
  }

  template <class... T>
  static void CheckAll() {
    (Check<T>(), ...);
  }
};

}  // namespace domain_test
