#include "tests/engine/widgets/widget_fixture.h"
