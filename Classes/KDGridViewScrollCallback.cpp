/*
 * Gives the listener interface's virtual destructor its single out-of-line definition.
 */
#include "KDGridViewScrollCallback.h"

KDGridViewScrollCallback::~KDGridViewScrollCallback() = default;
