/*
 * Keeps a link registered with exactly the dataset it points at, through the dataset's addLink and
 * removeLink.
 */
#include "KeldDataLink.h"

#include "KeldDataSet.h"

TKeldDataLink::~TKeldDataLink() {
    SetDataSet(nullptr);
}

void TKeldDataLink::SetDataSet(TKeldDataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeLink(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addLink(this);
}
