/*
 * Gives every caller the same process-wide NetworkSettings record, built on first use.
 */
#include "game/network/connection/NetworkSettings.h"

NetworkSettings& GetNetworkSettings()
{
    static NetworkSettings s_settings;
    return s_settings;
}
