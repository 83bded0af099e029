#include "Classes/saved/DataManager.h"

DataManager* DataManager::getInstance() {
    // Deliberately leaked: screens may read the state while the process is ending.
    static DataManager* instance = new DataManager();
    return instance;
}

void DataManager::setPlate(int index, float, float) { _plateIndex = index; }
