#pragma once
// The socket manager: QvNetworkManager (connecters, listeners, channels, requests).

#include "net/transport/QvNetworkManager.h"
