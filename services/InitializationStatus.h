/*
 * The three stages of start-up, numbered in the order they occur.
 */
#pragma once

namespace Orvella {

enum class InitializationStatus { NotInitialized = 0, Initializing = 1, Initialized = 2 };

}  // namespace Orvella
