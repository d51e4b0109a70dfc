[playlist]
NumberOfEntries=1
File1=http://one.example/a
Title1=Capital extension
