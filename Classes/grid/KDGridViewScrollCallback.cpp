/*
 * Defines the scroll listener's virtual destructor, the interface's only member with a body.
 */
#include "Classes/grid/KDGridViewScrollCallback.h"

KDGridViewScrollCallback::~KDGridViewScrollCallback() = default;
