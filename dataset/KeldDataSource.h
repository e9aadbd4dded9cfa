#pragma once

#include <QObject>
#include <QPointer>

class TKeldDataSet;

// What data-aware controls are tied to: a named go-between that holds the dataset they show, so
// that a form switches all its controls to another dataset in one place. Controls watch
// dataSetChanged and attach their data links to the new dataset.
class TKeldDataSource : public QObject {
    Q_OBJECT

public:
    explicit TKeldDataSource(QObject* parent = nullptr);

    // The dataset; nullptr for none, and once the dataset is destroyed.
    TKeldDataSet* DataSet() const;
    void SetDataSet(TKeldDataSet* dataSet);

signals:
    void dataSetChanged(TKeldDataSet* dataSet);

private:
    QPointer<TKeldDataSet> m_dataSet;
};
