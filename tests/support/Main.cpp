#include "host/object/Log.h"
#include "support/Files.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace {

/// Keeps the log quiet, and prints a test's lines only when it fails. DAVADO_TEST_LOG=1 prints them as they come.
class LogOnFailure : public testing::EmptyTestEventListener {
public:
    LogOnFailure() {
        Host::Log::EchoToConsole(std::getenv("DAVADO_TEST_LOG") != nullptr);
        mToken = Host::Log::AddListener([this](Host::LogLevel, const std::string& text) {
            std::lock_guard lock(mMutex);
            mLines.push_back(text);
            if (mLines.size() > kKeptLines)
                mLines.pop_front();
        });
    }
    ~LogOnFailure() override { Host::Log::RemoveListener(mToken); }

    void OnTestEnd(const testing::TestInfo& test) override {
        std::lock_guard lock(mMutex);
        if (test.result()->Failed()) {
            for (const std::string& line : mLines)
                std::printf("  log: %s\n", line.c_str());
        }
        mLines.clear();
    }

private:
    static constexpr size_t kKeptLines = 20;

    std::mutex mMutex;
    std::deque<std::string> mLines;
    int mToken = 0;
};

} // namespace

int main(int argc, char** argv) {
    // No test may reach the user's own data folder.
    const Testing::TempFolder dataHome;
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LogOnFailure);
    return RUN_ALL_TESTS();
}
