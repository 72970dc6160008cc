#include "engine/base/Log.h"

int main() {
    engine::Log::info("wuxia-merge started");
    return 0;
}
