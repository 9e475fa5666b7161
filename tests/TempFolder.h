#pragma once
// A folder of one test's own in the system temp folder, removed with everything in it when the
// test is done. Names carry the test and the process, so tests running side by side never meet.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

struct TempFolder {
    explicit TempFolder(const std::string& label = "") {
        static std::atomic<int> counter{0};
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "korvaxion-";
        name += test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
        if (!label.empty()) name += "-" + label;
        for (const int part : {static_cast<int>(getpid()), counter++}) {
            name += '-';
            name += std::to_string(part);
        }
        path = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& file) const { return path / file; }
    std::string String() const { return path.string(); }

    std::filesystem::path path;
};
