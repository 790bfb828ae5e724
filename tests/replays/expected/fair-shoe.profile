coins=1018900 level=2 experience=135
