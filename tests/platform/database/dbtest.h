#pragma once

// A fresh folder per test, removed afterwards.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "relva/database/database.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "relva-db-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // A new database at name with the given schema statements, closed again.
  std::string makeDb(const std::string& name, std::initializer_list<const char*> schema) {
    relva::db::Database db;
    std::string p = file(name);
    EXPECT_TRUE(db.create(p)) << db.lastError().description;
    for (const char* s : schema) EXPECT_TRUE(db.execute(s)) << s << ": " << db.lastError().description;
    return p;
  }

  std::filesystem::path dir_;
};
