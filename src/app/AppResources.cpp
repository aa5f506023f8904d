#include "app/AppResources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE declares the resource's initialiser where it stands, so it must stand in a
// function of the global namespace.
static void initAppResources() {
    Q_INIT_RESOURCE(resources);
}

void ensureAppResources() {
    static std::once_flag once;
    std::call_once(once, initAppResources);
}
