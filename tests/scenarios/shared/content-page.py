# usage: content-page.py PAGE > Main.cpp
# Puts the pieces of C++ of docs/content-program.md together as the page says they go: the headers of its table, the
# program's head, the height map's writer, the map's function of the pieces that follow it, the attack, the model and
# main. The page's guard has only its action "cast"; the map and the attack must come out as the whole program's.
import re
import sys

text = open(sys.argv[1]).read()
blocks = re.findall(r"^```cpp\n(.*?)^```", text, re.S | re.M)
head, field_names, main, heights, ground, walls, convex, paths, spark, guard = blocks
headers = dict.fromkeys(re.findall(r"`([a-z]+/[A-Za-z/]+\.h)`", text))
print("#include <cstdio>")
print("\n".join(f'#include "{header}"' for header in headers))
print("namespace {", head, heights)
print("void MakeField(const ContentFolder& output) {", field_names, ground, walls, convex, paths, "}")
print(spark, "Ref<UEModelData> Guard() {", guard, "return model;", "}", "}", main, sep="\n")
