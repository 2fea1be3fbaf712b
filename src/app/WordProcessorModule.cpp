/*
 * Registers the word processor and hands its document, view and frame makers on in the
 * application's own module type.
 */
#include "app/WordProcessorModule.h"

#include "modules/wordproc/WordProcModule.h"

ViewModule WordProcessorViewModule()
{
    const WordProcModule wordProcessor = RegisterWordProcModule();
    ViewModule module;
    module.makeDocument = wordProcessor.makeDocument;
    module.makeView = wordProcessor.makeView;
    module.makeFrame = wordProcessor.makeFrame;
    return module;
}
