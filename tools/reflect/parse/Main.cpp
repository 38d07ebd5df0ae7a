// davado-reflect-parse: the half of the generator that reads C++. Only davado-reflect starts it.

#include "../Files.h"
#include "Model.h"
#include "Weaver.h"

#include <cstdio>
#include <cstdlib>

namespace Reflect {
namespace {

void Run(const std::vector<std::string>& arguments) {
    if (arguments.size() != 6)
        throw std::runtime_error("usage: davado-reflect-parse MODE ROOT FLAGS PRECOMPILED INPUT OUTPUT");
    const std::string& mode = arguments[0];
    const std::string& input = arguments[4];
    const std::string& output = arguments[5];

    std::filesystem::current_path(arguments[1]);
    const CXCursor unit = Parse(input, SplitLines(ReadFile(arguments[2])), arguments[3]);
    if (mode == "weave")
        WriteFile(output, Weave(unit, ReadFile(input)));
    else if (mode == "tables")
        WriteFile(output, WriteTables(input, ReadHeader(unit)));
    else
        WriteFile(output, WriteReference(ReadHeader(unit)));
}

} // namespace
} // namespace Reflect

int main(int count, char** arguments) {
    int status = 0;
    try {
        Reflect::Run({arguments + 1, arguments + count});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "davado-reflect: %s\n", error.what());
        status = 1;
    }
    // Tearing down the parser would only cost time.
    std::_Exit(status);
}
