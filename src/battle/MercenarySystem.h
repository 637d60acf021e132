#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Puts mercenaries on the field and runs their attacks. Each one's routines are made once, so one that
// returns to the field goes on where it stopped. A hit reads only PlayManager::MercenaryAtkCalList.
class MercenarySystem final : public Component {
public:
    // The steps of the play scene's set-up, in their order.
    void SetMercenaryList();
    void SetMercenaryObjList();
    void SetMercenaryAtkCal(int Num);
    void LoadSavedEquipMercenary();

    // Neither changes the saved record.
    void MercenaryOn(int Num);
    void MercenaryOff(int Num);

    // Call after every change to what a mercenary's hit deals.
    void ReCalculateMercenaryStatus(int num);
    Routine RecalculateMercenarybySec();

    Routine MercenaryAtk(int mercenaryIndex);
    Routine ShootBullet(Node* mercenarypos, std::string BulletName);
    // Appends thirty points on a circle.
    static void ArrayMercenary(float radius, std::vector<Vec2>& list);

    // By mercenary number.
    std::vector<Routine> MercenaryAtkRoutine;
    std::vector<Routine> MercenaryMissileRoutine;
    std::vector<Routine> MercenaryObjMoveRoutine;
    std::vector<Vec2> vertices;
    // Where distant and close-range mercenaries walk to.
    std::vector<Vec2> Lastvertices;
    std::vector<Vec2> Shortvertices;

private:
    Routine PlaceHiredOneByOne();
    void Hit(int mercenaryIndex);
};

}  // namespace Quorvel::qox
