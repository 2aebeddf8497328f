/*
 * Passes on the arguments after the program name and returns Run's result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"

int main(int argc, char** argv) {
    return app::Cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
