// The asset packs in the page (web/pack_assets.py writes them, tools/packs/pack_plan.h says what
// each holds). Before the game starts, packs.json is read and the start pack's files are put in
// /assets (every pack's, when the page plays a ?script=, which plays any screen at once); the
// others are fetched when the game asks for their files (Module.bwPacks.fetch, through
// web/page_packs.cpp), each once, and retried while the network fails. Module.bwPacks.here says
// whether every file of a list is in /assets; Module.bwPacks.keepEveryPack() has the service
// worker store the rest for later; Module.bwPacks.states() how far each pack got.
(function() {
  var index = null;     // packs.json's packs: name -> {url, bytes, needs, files}
  var packOf = {};      // file name -> pack name
  var states = {};      // pack name -> "coming" | "here"
  var kRetryMs = 3000;

  function withNeeds(names) {
    var all = {};
    names.forEach(function(name) {
      if (!index[name]) return;
      all[name] = true;
      index[name].needs.forEach(function(need) { all[need] = true; });
    });
    return Object.keys(all);
  }

  function packsOf(files) {
    var names = {};
    files.forEach(function(file) { if (packOf[file]) names[packOf[file]] = true; });
    return withNeeds(Object.keys(names));
  }

  function mount(name, buffer) {
    index[name].files.forEach(function(f) {
      FS.writeFile("/assets/" + f[0], new Uint8Array(buffer, f[1], f[2]));
    });
    states[name] = "here";
    if (Module.calledRun) Module.ccall("bwWebPackArrived", null, ["string"], [name]);
  }

  function load(name) {
    if (states[name]) return Promise.resolve();
    states[name] = "coming";
    return fetch(index[name].url)
        .then(function(response) {
          if (!response.ok) throw new Error("HTTP " + response.status);
          return response.arrayBuffer();
        })
        .then(function(buffer) { mount(name, buffer); })
        .catch(function(error) {
          console.warn("web: pack " + name + " cannot be fetched (" + error + "); trying again");
          delete states[name];
          return new Promise(function(resolve) { setTimeout(resolve, kRetryMs); })
              .then(function() { return load(name); });
        });
  }

  Module.bwPacks = {
    fetch: function(files) { packsOf(files).forEach(load); },
    here: function(files) {
      return packsOf(files).every(function(name) { return states[name] === "here"; });
    },
    // The service worker stores the packs not fetched yet, for a visit without the network.
    keepEveryPack: function() {
      var worker = navigator.serviceWorker && navigator.serviceWorker.controller;
      if (!worker || !index) return;
      var urls = Object.keys(index).filter(function(name) { return !states[name]; })
                     .map(function(name) { return index[name].url; });
      worker.postMessage({keep: urls});
    },
    states: function() { return Object.assign({}, states); },
    index: function() { return index; }
  };

  // The service worker keeps what is fetched for the next visit (web/sw.js).
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(function(error) {
      console.warn("web: no service worker: " + error);
    });
  }

  Module.preRun = (Module.preRun || []).concat([function() {
    Module.addRunDependency("asset packs");
    FS.mkdir("/assets");
    fetch("packs.json")
        .then(function(response) {
          if (!response.ok) throw new Error("packs.json: HTTP " + response.status);
          return response.json();
        })
        .then(function(packs) {
          index = packs.packs;
          Object.keys(index).forEach(function(name) {
            index[name].files.forEach(function(f) { packOf[f[0]] = name; });
          });
          var script = new URLSearchParams(location.search).has("script");
          return Promise.all((script ? Object.keys(index) : ["start"]).map(load));
        })
        .then(function() { Module.removeRunDependency("asset packs"); })
        .catch(function(error) { Module.brimwashFailed("the pictures cannot be fetched: " + error); });
  }]);
})();
