/*
 * Defines the abstract cell source's destructor out of line, in one place.
 */
#include "KDAdapter.h"

KDAdapter::~KDAdapter() = default;
