// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Forms read from their form description (TDesignedForm): the fields are
// bound before the components' own end of loading, an error of OnCreate is
// reported and the window opens all the same, and a broken description
// leaves the constructor with the reader's error and nothing half-built.
#include "framework/controls/DesignedForm.h"
#include "framework/controls/Controls.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/StdControls.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A component that raises OnLoaded at its own end of loading, as a control's
// first layout raises its events there.
class TLoadWatcher : public TComponent
{
public:
    using TComponent::TComponent;
    // Returns a copy of the stored handler, which may be empty.
    TNotifyEvent OnLoaded() const { return onLoaded_; }
    void SetOnLoaded(TNotifyEvent h) { onLoaded_ = std::move(h); }
    // The base Loaded runs first, so the handler fires after the component has finished its own
    // end of loading. This is the moment the tests use to check field binding.
    void Loaded() override
    {
        TComponent::Loaded();
        if (onLoaded_)
            onLoaded_(this);
    }

private:
    TNotifyEvent onLoaded_;
};

// Registers TLoadWatcher once per process, since several tests construct forms that call this.
void RegisterLoadWatcher()
{
    static bool done = false;
    // std::exchange stores true and returns the old value, so only the first call goes on to
    // register.
    if (std::exchange(done, true))
        return;
    RegisterClass<TLoadWatcher, TComponent>(u"TLoadWatcher"_s)
        .Property("OnLoaded", &TLoadWatcher::OnLoaded, &TLoadWatcher::SetOnLoaded);
}

class TCheckedForm : public TDesignedForm
{
public:
    // Standard controls and the watcher are registered before ReadDesign, because the form text
    // names TPanel, TLabel and TLoadWatcher. Any error ReadDesign raises leaves this constructor.
    TCheckedForm(TComponent *owner, const String &path) : TDesignedForm(owner)
    {
        RegisterStdControls();
        RegisterLoadWatcher();
        ReadDesign(path, handlers());
    }

    // Stay null until BindFields runs. WatcherLoaded counts the loads that saw them still null.
    TPanel *Panel1 = nullptr;
    TLabel *Label1 = nullptr;

    // What the handlers saw.
    int loads = 0;
    int loadsUnbound = 0;
    int creates = 0;
    bool raiseOnCreate = false;

    // Runs from the watcher's Loaded. loadsUnbound rises only if either field was still unbound at
    // that point.
    void WatcherLoaded(TObject *)
    {
        ++loads;
        if (!Panel1 || !Label1)
            ++loadsUnbound;
    }
    // Counts every call, including the one that throws, so a test can see OnCreate ran exactly
    // once even when it failed.
    void FormCreate(TObject *)
    {
        ++creates;
        if (raiseOnCreate)
            throw EFOpenError(u"Cannot open file \"data.csv\"."_s);
    }

protected:
    // Looks the fields up by component name. The broken-description cases make the Label1 lookup
    // fail, either by renaming Label1 or by changing its class.
    void BindFields() override
    {
        BindComponent(Panel1, "Panel1");
        BindComponent(Label1, "Label1");
    }

private:
    // The keys must match the handler names written in kForm: OnLoaded = WatcherLoaded and
    // OnCreate = FormCreate.
    THandlerTable handlers()
    {
        THandlerTable h;
        h.Add("WatcherLoaded", this, &TCheckedForm::WatcherLoaded)
            .Add("FormCreate", this, &TCheckedForm::FormCreate);
        return h;
    }
};

// The broken-description cases edit this text by exact substring, namely "  end\nend" and "Label1:
// TLabel", so changing its spacing or names would silently stop those replacements.
const String kForm = uR"(object CheckedForm: TCheckedForm
  ClientWidth = 200
  ClientHeight = 100
  OnCreate = FormCreate
  object Watcher: TLoadWatcher
    OnLoaded = WatcherLoaded
  end
  object Panel1: TPanel
    Align = alClient
    object Label1: TLabel
      Caption = 'x'
    end
  end
end
)"_s;

class DesignedForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shown messages are collected instead of displayed, and the previous handler is saved so
        // TearDown can put it back.
        previousMessages = SetShowMessageHandler([this](const String &m) { messages << m; });
    }
    void TearDown() override { SetShowMessageHandler(previousMessages); }

    // Always writes Main.form in the temporary folder, truncating it, so each call replaces the
    // previous description.
    String write(const String &text)
    {
        const String path = dir.filePath(u"Main.form"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }

    QTemporaryDir dir;
    QStringList messages;
    TShowMessageHandler previousMessages;
};

// AfterConstruction is called twice at 482 and 483, yet creates ends at 1: OnCreate runs only once
// per form.
TEST_F(DesignedForm, FieldsAreBoundBeforeTheComponentsEndOfLoading)
{
    TCheckedForm form(nullptr, write(kForm));
    ASSERT_NE(form.Panel1, nullptr);
    EXPECT_EQ(form.Panel1, form.FindComponent(u"Panel1"_s));
    EXPECT_EQ(form.Label1, form.FindComponent(u"Label1"_s));
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.loadsUnbound, 0) << "the fields were bound when the components' Loaded ran";
    EXPECT_EQ(form.creates, 0) << "OnCreate waits for AfterConstruction";
    form.AfterConstruction();
    form.AfterConstruction();
    EXPECT_EQ(form.creates, 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DesignedForm, AnErrorOfOnCreateIsReportedAndTheWindowOpensAllTheSame)
{
    TCheckedForm form(nullptr, write(kForm));
    form.raiseOnCreate = true;
    // The thrown EFOpenError does not escape. It reaches the message handler as its text, and the
    // window can still be shown.
    EXPECT_NO_THROW(form.AfterConstruction());
    EXPECT_EQ(form.creates, 1);
    EXPECT_EQ(messages, QStringList{u"Cannot open file \"data.csv\"."_s});
    form.Show();
    EXPECT_TRUE(form.Visible());
}

// The errors a broken description raises.
enum class Raised { Nothing, OpenError, ReadError, ComponentError };

// Each case builds a form in its own try block, so a throw leaves the constructor and the
// half-built form is never used.
TEST_F(DesignedForm, ABrokenDescriptionLeavesTheConstructor)
{
    const struct
    {
        const char *name;
        String text; // empty: no file at all
        Raised raised;
    } cases[] = {
        {"no description", String(), Raised::OpenError},
        {"a syntax error", String(kForm).replace(u"  end\nend"_s, u"  end\n"_s), Raised::ReadError},
        {"a component missing", String(kForm).replace(u"Label1: TLabel"_s, u"Label2: TLabel"_s),
         Raised::ComponentError},
        {"a component of another class", String(kForm).replace(u"Label1: TLabel"_s, u"Label1: TPanel"_s),
         Raised::ComponentError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text means no file is written, and the path points at missing.form, which never
        // exists in the temporary folder.
        const String path = c.text.isEmpty() ? dir.filePath(u"missing.form"_s) : write(c.text);
        Raised raised = Raised::Nothing;
        try {
            TCheckedForm form(nullptr, path);
        } catch (const EFOpenError &) {
            raised = Raised::OpenError;
        } catch (const EReadError &) {
            raised = Raised::ReadError;
        } catch (const EComponentError &e) {
            raised = Raised::ComponentError;
            // A renamed Label1 and a Label1 of the wrong class both give this same message naming
            // Label1.
            EXPECT_EQ(e.Message(), u"The form description has no component Label1 of the expected class"_s);
        }
        EXPECT_EQ(raised, c.raised);
        EXPECT_TRUE(messages.isEmpty()) << "nothing is reported: the error leaves";
    }
}

} // namespace
