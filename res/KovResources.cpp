/*
 * Registers the linked resource data on the first call only, through a static initialiser.
 */
#include "KovResources.h"

#include <QtGlobal>

static void initRes() { Q_INIT_RESOURCE(res); }

void KovInitResources()
{
    static const bool done = (initRes(), true);
    Q_UNUSED(done);
}
