#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "--help";
    std::printf("tankgame: %s\n", cmd.c_str());
    return 0;
}
