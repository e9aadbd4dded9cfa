#pragma once

#include "KeldDataSource.h"
#include "KeldGlassButton.h"

#include <QPointer>
#include <memory>

// A glass button enabled by the state of the dataset of its DataSource: enabled exactly while the
// dataset is being edited or inserted into, or exactly while it is not when InvertDSState is set.
// Without a data source or dataset the button is disabled.
class TKeldDBGlassButton : public TKeldGlassButton {
    Q_OBJECT
    Q_PROPERTY(
        TKeldDataSource* DataSource READ DataSource WRITE setDataSource NOTIFY dataSourceChanged)
    Q_PROPERTY(
        bool InvertDSState READ InvertDSState WRITE setInvertDSState NOTIFY invertDSStateChanged)

public:
    explicit TKeldDBGlassButton(QWidget* parent = nullptr);
    TKeldDBGlassButton(QWidget* parent, TKeldButtonKind kind);
    ~TKeldDBGlassButton() override;

    TKeldDataSource* DataSource() const { return m_dataSource.data(); }
    void setDataSource(TKeldDataSource* source);
    bool InvertDSState() const { return m_invert; }
    void setInvertDSState(bool invert);

signals:
    void dataSourceChanged(TKeldDataSource* source);
    void invertDSStateChanged(bool invert);

private:
    class Link;
    // Attaches the link to the data source's current dataset and enables the button by it.
    void attach();
    // Enables the button by the state of the linked dataset.
    void followState();

    std::unique_ptr<Link> m_link;
    QPointer<TKeldDataSource> m_dataSource;
    QMetaObject::Connection m_sourceWatch;
    QMetaObject::Connection m_dataSetWatch;
    bool m_invert = false;
};
