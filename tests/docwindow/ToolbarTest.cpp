#include "tests/docwindow/DocWindowFixture.h"
