#pragma once
#include "engine/base/Ref.h"
