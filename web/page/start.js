// Starts the page: the words at once, then the core, then the market.
'use strict';

(async () => {
    document.title = Texts.plain(Texts.title('Main'));
    for (const id of ['TitleLabel', 'DescriptionLbl', 'AuthorLbl', 'NoticeLbl', 'FreewareLbl'])
        document.getElementById(id).textContent = Texts.of('Main', id);
    try {
        // In the single file the module's bytes come with the page; in the folder it fetches them.
        const settings = typeof CoreWasm === 'string'
            ? { wasmBinary: Uint8Array.from(atob(CoreWasm), (c) => c.charCodeAt(0)) } : {};
        const core = await createSteeplewoodCore(settings);
        new Page(core);
        document.documentElement.dataset.ready = 'true';
    } catch (error) {
        document.getElementById('DescriptionLbl').textContent = `The page cannot start here: ${error}`;
        throw error;
    }
})();
