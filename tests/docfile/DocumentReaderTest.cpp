#include "DocfileTestSupport.h"
