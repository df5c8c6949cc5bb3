#pragma once
// A directory of canned system files (/proc, /sys, /etc) under the temporary directory, removed
// when the test ends; device readers are pointed at it instead of "/".

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace device_test {

class FakeFileTree {
 public:
  /// Trees made in one test need labels of their own.
  explicit FakeFileTree(std::string_view label = "") {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("piperocket-device-") + test->test_suite_name() + "-" + test->name() +
             "-" + std::string(label) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~FakeFileTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FakeFileTree(const FakeFileTree&) = delete;
  FakeFileTree& operator=(const FakeFileTree&) = delete;

  std::string root() const { return root_.string(); }

  /// Writes `contents` to `path` under the root, making its folders.
  void write(std::string_view path, std::string_view contents) const {
    const std::filesystem::path file = root_ / std::filesystem::path(std::string(path));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }

  void makeDirectory(std::string_view path) const {
    std::filesystem::create_directories(root_ / std::filesystem::path(std::string(path)));
  }

 private:
  std::filesystem::path root_;
};

}  // namespace device_test
