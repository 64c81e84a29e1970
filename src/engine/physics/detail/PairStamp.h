#pragma once
// Per-pair memory for skipping narrowphase work: the travel total up to which a pair of objects is
// known to stay apart. It lives in the one field Bullet leaves free on each broadphase pair
// (m_internalInfo1: zeroed when the pair is made, copied with it, handed back as the pair's user
// data when it is removed), so it is created and dropped together with the pair.

#include <cstring>

#include <btBulletCollisionCommon.h>

namespace Engine::detail
{

static_assert(sizeof(void*) == sizeof(double), "the pair stamp needs a pointer-sized double");

/// Metres of combined travel below which the pair is still apart; 0 for a new pair.
inline double PairStamp(const btBroadphasePair& pair)
{
    double stamp;
    std::memcpy(&stamp, &pair.m_internalInfo1, sizeof stamp);
    return stamp;
}

/// Stores the pair's stamp.
inline void SetPairStamp(btBroadphasePair& pair, double stamp)
{
    std::memcpy(&pair.m_internalInfo1, &stamp, sizeof stamp);
}

} // namespace Engine::detail
