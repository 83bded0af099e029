// Every action of the engine in one include, for game code.
#pragma once

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrameTarget.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
