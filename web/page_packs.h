#pragma once
// The page's asset packs (web/packs.js) installed as the engine's (engine/core/asset_packs.h).
#include "engine/core/asset_packs.h"

void installPagePacks();
