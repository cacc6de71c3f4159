// The domain tables as the registry sees them: every table is registered under its file name,
// keyed by an int32 first field, and holds exactly the columns of its layout, in file order;
// so do the records the rows hold.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "config/TableCatalog.h"
#include "config/TableLoaders.h"
#include "config/TableSchema.h"
#include "DomainTablesLayout.h"

namespace domain_tables_test {

namespace {

// A list wraps the text of its element, so a list of lists of int32 reads "[[i32]]". A record
// gives only its type name in braces; its own columns are compared separately, through
// CollectRecords.
std::string KindText(const cfg::Schema& s) {
  switch (s.kind) {
    case cfg::FieldKind::Int32:
      return "i32";
    case cfg::FieldKind::Int64:
      return "i64";
    case cfg::FieldKind::Float32:
      return "f32";
    case cfg::FieldKind::Bool:
      return "b";
    case cfg::FieldKind::String:
      return "s";
    case cfg::FieldKind::List:
      return "[" + KindText(*s.element) + "]";
    case cfg::FieldKind::Record:
      return "{" + s.typeName + "}";
  }
  return "?";
}

// Joins name and kind pairs without spaces, because the result is compared as one exact string
// with the layout. An int32 "id" followed by a string list "tags" gives "id:i32,tags:[s]".
std::string FieldsText(const cfg::Schema& record) {
  std::string out;
  for (const auto& f : record.fields) {
    if (!out.empty()) out += ',';
    out += f.name + ":" + KindText(*f.type);
  }
  return out;
}

// Every record reachable from a schema, by type name.
void CollectRecords(const cfg::Schema& s, std::map<std::string, std::string>& out) {
  if (s.kind == cfg::FieldKind::List) return CollectRecords(*s.element, out);
  if (s.kind != cfg::FieldKind::Record) return;
  // The record passed in is not added itself, only the ones its fields hold, so a row type is in
  // the map only if some other record nests it.
  for (const auto& f : s.fields) {
    if (f.type->kind == cfg::FieldKind::Record ||
        (f.type->kind == cfg::FieldKind::List && f.type->element)) {
      const cfg::Schema* inner = f.type.get();
      while (inner->kind == cfg::FieldKind::List) inner = inner->element.get();
      if (inner->kind == cfg::FieldKind::Record) {
        // A type met again writes its entry again. No visited set is kept, so the descent relies
        // on record types not containing themselves.
        out[inner->typeName] = FieldsText(*inner);
        CollectRecords(*inner, out);
      }
    }
  }
}

class DomainTables : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so loaders_ starts empty here and the
  // registration does not meet its own earlier entries.
  void SetUp() override { cfg::RegisterDomainTables(loaders_); }
  cfg::LoaderMap loaders_;
};

TEST_F(DomainTables, EveryTableIsRegisteredUnderItsFileName) {
  // Together with the lookup of each path below, equal sizes rule out extra loaders that the
  // layout does not name.
  EXPECT_EQ(loaders_.size(), std::size(domain_test::kTables));
  EXPECT_EQ(std::size(domain_test::kTables), 245u);
  std::set<std::string> groups;
  for (const auto& t : domain_test::kTables) {
    const std::string path = std::string("cfg.") + t.name + ".oc";
    SCOPED_TRACE(path);
    EXPECT_EQ(loaders_.count(path), 1u);
    const cfg::TableInfo* info = cfg::TableCatalog::Instance().Find(path);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->className, t.name);
    EXPECT_TRUE(info->rows);
    EXPECT_FALSE(info->stringKey);
    groups.insert(t.group);
  }
  EXPECT_EQ(groups.size(), 19u);
}

TEST_F(DomainTables, ColumnsMatchTheLayoutInFileOrder) {
  for (const auto& t : domain_test::kTables) {
    SCOPED_TRACE(t.name);
    const cfg::TableInfo* info = cfg::TableCatalog::Instance().FindClass(t.name);
    ASSERT_NE(info, nullptr);
    const auto schema = info->schema();
    EXPECT_EQ(FieldsText(*schema), t.fields);
    // Must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_FALSE(schema->fields.empty());
    EXPECT_EQ(schema->fields.front().type->kind, cfg::FieldKind::Int32) << "key is the first field";
  }
}

TEST_F(DomainTables, NestedRecordsMatchTheirLayout) {
  std::map<std::string, std::string> records;
  for (const auto& t : domain_test::kTables) {
    const cfg::TableInfo* info = cfg::TableCatalog::Instance().FindClass(t.name);
    ASSERT_NE(info, nullptr);
    CollectRecords(*info->schema(), records);
  }
  // The check runs one way: a record that tables hold but the layout does not list goes
  // unreported.
  for (const auto& r : domain_test::kRecords) {
    SCOPED_TRACE(r.name);
    auto it = records.find(r.name);
    ASSERT_NE(it, records.end()) << "no table holds it";
    EXPECT_EQ(it->second, r.fields);
  }
}

TEST_F(DomainTables, ASecondRegistrationOfTheSameTablesRaises) {
  // SetUp has already filled this same map, so this call is the second one.
  EXPECT_THROW(cfg::RegisterDomainTables(loaders_), cfg::TableError);
}

}  // namespace

}  // namespace domain_tables_test
