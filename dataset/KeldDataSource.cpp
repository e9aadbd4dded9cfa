/*
 * Holds the dataset through a QPointer and signals only real changes, so setting the same dataset
 * emits nothing.
 */
#include "KeldDataSource.h"

#include "KeldDataSet.h"

TKeldDataSource::TKeldDataSource(QObject* parent)
    : QObject(parent) {}

TKeldDataSet* TKeldDataSource::DataSet() const {
    return m_dataSet.data();
}

void TKeldDataSource::SetDataSet(TKeldDataSet* dataSet) {
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    emit dataSetChanged(dataSet);
}
