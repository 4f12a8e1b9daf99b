#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
    return app::Run(std::vector<std::string>(argv + 1, argv + argc));
}
